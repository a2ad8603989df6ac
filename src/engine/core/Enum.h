#pragma once
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Member names and values of one enumeration, in declaration order.
class EnumTable {
public:
  EnumTable(std::string typeName, std::string_view namesText, std::vector<long long> values);
  std::string_view TypeName() const { return typeName_; }
  std::optional<long long> ValueOf(std::string_view name) const;
  /// The member's name; the number as text when no member has that value.
  std::string NameOf(long long value) const;
  const std::vector<std::pair<std::string, long long>>& Members() const { return members_; }

private:
  std::string typeName_;
  std::vector<std::pair<std::string, long long>> members_;
};

template <class E>
EnumTable MakeEnumTable(const char* typeName, const char* namesText, std::initializer_list<E> values) {
  std::vector<long long> numbers;
  for (E e : values) numbers.push_back(static_cast<long long>(e));
  return EnumTable(typeName, namesText, std::move(numbers));
}

/// Enumerations known to the enum registry: declared with ENGINE_ENUM in their own namespace.
template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* e) {
  { EngineEnumTable(e) } -> std::same_as<const EnumTable&>;
};

template <ReflectedEnum E>
const EnumTable& EnumTableOf() { return EngineEnumTable(static_cast<E*>(nullptr)); }

template <ReflectedEnum E>
std::string EnumToText(E value) { return EnumTableOf<E>().NameOf(static_cast<long long>(value)); }

/// The member named `name` (exact spelling), or nothing.
template <ReflectedEnum E>
std::optional<E> EnumFromText(std::string_view name) {
  auto v = EnumTableOf<E>().ValueOf(name);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

}  // namespace engine

/// Registers an enumeration's members by name. Put it in the enumeration's own namespace,
/// after its definition: ENGINE_ENUM(ItemSlotType, None, Protection, Weapon)
#define ENGINE_ENUM(E, ...)                                                                  \
  [[maybe_unused]] inline const ::engine::EnumTable& EngineEnumTable(E*) {                   \
    using enum E;                                                                            \
    static const ::engine::EnumTable table = ::engine::MakeEnumTable<E>(#E, #__VA_ARGS__, {__VA_ARGS__}); \
    return table;                                                                            \
  }
