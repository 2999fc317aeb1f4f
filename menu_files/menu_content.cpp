#include "menu_files/menu_content.h"

#include <array>
#include <cstdint>

#include "emitters/fkey_menu_text.h"
#include "emitters/horizontal_menu_text.h"
#include "emitters/numbers_menu_text.h"
#include "emitters/vertical_menu_text.h"
#include "menu_files/menu_actions.h"

namespace vantori {
namespace {

// Indexed by MenuKind.
constexpr std::array<MenuKindFacts, 5> kKinds = {{
    {MenuKind::kVertical, "vertical", "vertical bar", 2, 9, 18},
    {MenuKind::kNumbers, "numbers", "number choice", 2, 9, 16},
    {MenuKind::kFkey, "fkey", "function key", 2, 9, 14},
    {MenuKind::kHorizontal, "horizontal", "horizontal bar", 2, 7, 10},
    {MenuKind::kAltKey, "altkey", "alternate key", 2, 7, 9},
}};

static_assert([] {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i].kind != kMenuKinds[i]) return false;
  }
  return kKinds.size() == kMenuKinds.size();
}(), "the facts are indexed by MenuKind, in kMenuKinds' order");

constexpr std::size_t kMostTyped = 255;  // line input's limit

}  // namespace

const MenuKindFacts& FactsOf(MenuKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string WithArticle(std::string_view title) {
  const bool vowel = !title.empty() && std::string_view("aeiou").find(title[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(title);
}

std::optional<MenuKind> MenuKindNamed(std::string_view name) {
  for (const MenuKindFacts& facts : kKinds) {
    if (facts.name == name) return facts.kind;
  }
  return std::nullopt;
}

std::string MenuKindNames() {
  std::string names;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (i > 0) names += i + 1 == kKinds.size() ? " or " : ", ";
    names += kKinds[i].name;
  }
  return names;
}

namespace {

std::vector<std::string> EmittedLines(const MenuContent& c) {
  switch (c.kind) {
    case MenuKind::kVertical: return VerticalMenuText(c.entries, c.count);
    case MenuKind::kNumbers: return NumbersMenuText(c.entries, c.count);
    case MenuKind::kFkey: return FkeyMenuText(c.entries, c.count);
    case MenuKind::kHorizontal: return HorizontalMenuText(c.entries, c.count);
    case MenuKind::kAltKey: return AltKeyMenuText(c.entries, c.count, c.shown_at, c.key_at);
  }
  return {};
}

bool HasActions(const MenuContent& c) {
  if (!c.exit_action.empty()) return true;
  for (const std::string& action : c.actions) {
    if (!action.empty()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> MenuLines(const MenuContent& c) {
  std::vector<std::string> lines = EmittedLines(c);
  return HasActions(c) ? WithActions(std::move(lines), c) : lines;
}

bool CanBeTyped(std::string_view entry) {
  if (entry.size() > kMostTyped) return false;
  for (char ch : entry) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (code < 32 || code == 127) return false;
  }
  return true;
}

}  // namespace vantori
