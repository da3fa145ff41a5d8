// The names of an enum's values in one table read both ways: from a name to
// its value, from a value to its name, and as the list a usage text shows.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// The names as a usage text lists them: "a, b or c".
inline std::string JoinNames(const std::vector<std::string_view>& names,
                             std::string_view last = "or") {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i + 1 == names.size() && i > 0) {
            list += ' ';
            list += last;
            list += ' ';
        } else if (i > 0) {
            list += ", ";
        }
        list += names[i];
    }
    return list;
}

template <typename Enum>
struct Named {
    Enum value;
    std::string_view name;
    std::string_view title = {};  // how messages name it, when not by its name
};

template <typename Enum, std::size_t N>
class NameTable {
  public:
    constexpr explicit NameTable(const std::array<Named<Enum>, N>& entries) : entries_(entries) {}

    // The value a name stands for, matched exactly.
    constexpr std::optional<Enum> Find(std::string_view name) const {
        for (const Named<Enum>& entry : entries_) {
            if (entry.name == name) {
                return entry.value;
            }
        }
        return std::nullopt;
    }

    // A value's name: that of its first entry; later entries are other
    // spellings read but never written.
    constexpr std::string_view Name(Enum value) const { return Entry(value).name; }

    // How messages name the value: its title, or else its name.
    constexpr std::string_view Title(Enum value) const {
        const Named<Enum>& entry = Entry(value);
        return entry.title.empty() ? entry.name : entry.title;
    }

    // The names without other spellings, as "a, b or c"; values for which
    // skip answers true are left out.
    template <typename Skip>
    std::string List(Skip skip, std::string_view last = "or") const {
        return JoinNames(Names(skip), last);
    }
    std::string List(std::string_view last = "or") const {
        return List([](Enum) { return false; }, last);
    }

    // The names without other spellings, in the table's order; values for
    // which skip answers true are left out.
    template <typename Skip>
    std::vector<std::string_view> Names(Skip skip) const {
        std::vector<std::string_view> names;
        for (const Named<Enum>& entry : entries_) {
            if (!skip(entry.value) && &Entry(entry.value) == &entry) {
                names.push_back(entry.name);
            }
        }
        return names;
    }
    std::vector<std::string_view> Names() const {
        return Names([](Enum) { return false; });
    }

  private:
    constexpr const Named<Enum>& Entry(Enum value) const {
        for (const Named<Enum>& entry : entries_) {
            if (entry.value == value) {
                return entry;
            }
        }
        return entries_[0];  // unreachable for a table that names every value
    }

    std::array<Named<Enum>, N> entries_;
};

}  // namespace render
