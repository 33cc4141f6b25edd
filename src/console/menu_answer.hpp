#pragma once
// Menu answers read as a fixed number of characters (blank padded): an
// answer names an entry by its number or its code, in upper or lower case,
// followed by blanks only.

#include <cstddef>
#include <string_view>

namespace norvante {

// The answer as read equals the key followed by blanks.
inline bool answer_is(std::string_view answer, std::string_view key) {
  if (key.size() > answer.size() || answer.substr(0, key.size()) != key) return false;
  return answer.find_first_not_of(' ', key.size()) == std::string_view::npos;
}

// One entry of such a menu.
template <class Choice>
struct MenuKeys {
  Choice choice;
  std::string_view number, upper, lower;
};

// The entry the answer names, or `none`.
template <class Choice, std::size_t N>
Choice choice_of(std::string_view answer, const MenuKeys<Choice> (&keys)[N], Choice none) {
  for (const MenuKeys<Choice>& k : keys)
    if (answer_is(answer, k.number) || answer_is(answer, k.upper) || answer_is(answer, k.lower)) return k.choice;
  return none;
}

}  // namespace norvante
