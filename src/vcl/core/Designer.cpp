/*
 * Keeps a process-wide register of component classes by page: RegisterComponents fills it and
 * PaletteClasses hands out copies.
 */
#include "vcl/Designer.h"

#include <algorithm>
#include <map>

namespace vcl {

namespace {

std::map<std::string, std::vector<TComponentClass>>& Palette() {
    // Built on first use, so registrations made during static initialisation of other files find
    // it ready.
    static std::map<std::string, std::vector<TComponentClass>> pages;
    return pages;
}

}  // namespace

void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes) {
    std::vector<TComponentClass>& page = Palette()[Page];
    for (const TComponentClass& added : Classes) {
        const bool known = std::any_of(page.begin(), page.end(), [&](const TComponentClass& c) {
            return c.Name == added.Name;
        });
        // The first class of a name wins; later ones are ignored.
        if (!known) {
            page.push_back(added);
        }
    }
}

std::vector<TComponentClass> PaletteClasses(const std::string& Page) {
    const auto& pages = Palette();
    const auto it = pages.find(Page);
    return it == pages.end() ? std::vector<TComponentClass>{} : it->second;
}

}  // namespace vcl
