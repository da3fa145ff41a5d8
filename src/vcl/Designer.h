// The designer's component palette: pages of component classes that a form
// designer offers for placing on a form. The running program never reads it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// A component class as the palette holds it: its name and a way to make one.
struct TComponentClass {
    std::string Name;
    std::function<TComponent*(TComponent* AOwner)> Create;
};

template <class T>
TComponentClass ComponentClass(std::string name) {
    return {std::move(name), [](TComponent* AOwner) -> TComponent* { return new T(AOwner); }};
}

// Adds the classes to the palette page of that name (made when new). A class
// already on the page is not added twice.
void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes);

// The classes registered on a page, in registration order; empty for an unknown page.
std::vector<TComponentClass> PaletteClasses(const std::string& Page);

}  // namespace vcl
