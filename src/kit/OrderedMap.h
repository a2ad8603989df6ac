#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kit {

/// A map that walks its entries in the order they were first inserted, for the kit's
/// registries whose walks follow registration order. Look-ups go through a hash index.
template <class K, class V>
class OrderedMap {
public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return index_.count(key) > 0; }
  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  /// Adds the entry at the end; false, leaving the map as it was, when the key is present.
  bool Insert(K key, V value) {
    if (Contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  /// Replaces the value of a present key in place, or adds the entry at the end.
  V& Set(K key, V value) {
    if (V* present = Find(key)) return *present = std::move(value);
    Insert(key, std::move(value));
    return entries_.back().second;
  }
  /// False when the key was not present. Later entries keep their order.
  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, position] : index_)
      if (position > at) --position;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace kit
