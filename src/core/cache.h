#pragma once
// A least-recently-used cache of a fixed number of entries. Used where the same answer is asked
// for every frame (upper-cased headings, text layouts): a hit costs a hash look-up and a move
// to the front of the use order.
//
// The use order lives in a fixed pool of slots linked by index, so that nothing is allocated
// per hit; each slot in use holds a copy of its key, which eviction needs to find the map entry.

#include <boost/functional/hash.hpp>
#include <boost/unordered_map.hpp>
#include <cassert>
#include <cstddef>
#include <vector>

template <typename K, typename V, int Capacity = 1024, typename Hash = boost::hash<K>>
class Cache {
 public:
  static constexpr int kCapacity = Capacity;

  Cache() {
    mCache.max_load_factor(1.0f);
    mLastUsedList.Clear();
  }

  // The cached value or null; a hit becomes the most recently used.
  V* ReadVal(const K& key) {
    assert(mLastUsedList.size() == mCache.size());
    auto it = mCache.find(key);
    if (it == mCache.end()) return nullptr;
    mLastUsedList.MoveToFront(it->second.slot);
    return &it->second.value;
  }

  // Stores the value unless the key is present (then the stored value stays and only becomes
  // the most recently used). A full cache first drops its least recently used entry.
  V* AddVal(const K& key, const V& value) {
    assert(mLastUsedList.size() == mCache.size());
    auto it = mCache.find(key);
    if (it != mCache.end()) {
      mLastUsedList.MoveToFront(it->second.slot);
      return &it->second.value;
    }
    if (mLastUsedList.size() == static_cast<size_t>(Capacity)) {
      int tail = mLastUsedList.Tail();
      mCache.erase(mLastUsedList.KeyAt(tail));
      mLastUsedList.Release(tail);
    }
    int slot = mLastUsedList.Acquire(key);
    auto inserted = mCache.emplace(key, Entry{value, slot});
    return &inserted.first->second.value;
  }

  void Clear() {
    mCache.clear();
    mLastUsedList.Clear();
  }

  size_t Size() const { return mCache.size(); }

 private:
  struct Entry {
    V value;
    int slot;
  };

  // Slots 0 to Capacity - 1; head is the most recently used, -1 means none.
  class SlotList {
   public:
    size_t size() const { return used_; }
    int Tail() const { return tail_; }
    const K& KeyAt(int slot) const { return nodes_[slot].key; }

    void Clear() {
      nodes_.assign(Capacity, Node{});
      free_.clear();
      for (int i = Capacity - 1; i >= 0; --i) free_.push_back(i);  // slot 0 is taken first
      head_ = tail_ = -1;
      used_ = 0;
    }

    int Acquire(const K& key) {
      assert(!free_.empty());
      int slot = free_.back();
      free_.pop_back();
      nodes_[slot].key = key;
      LinkFront(slot);
      ++used_;
      return slot;
    }

    void Release(int slot) {
      Unlink(slot);
      nodes_[slot].key = K();
      free_.push_back(slot);
      --used_;
    }

    void MoveToFront(int slot) {
      if (slot == head_) return;
      Unlink(slot);
      LinkFront(slot);
    }

   private:
    struct Node {
      K key{};
      int prev = -1;
      int next = -1;
    };

    void LinkFront(int slot) {
      nodes_[slot].prev = -1;
      nodes_[slot].next = head_;
      if (head_ >= 0) nodes_[head_].prev = slot;
      head_ = slot;
      if (tail_ < 0) tail_ = slot;
    }

    void Unlink(int slot) {
      Node& n = nodes_[slot];
      if (n.prev >= 0)
        nodes_[n.prev].next = n.next;
      else
        head_ = n.next;
      if (n.next >= 0)
        nodes_[n.next].prev = n.prev;
      else
        tail_ = n.prev;
      n.prev = n.next = -1;
    }

    std::vector<Node> nodes_;
    std::vector<int> free_;
    int head_ = -1;
    int tail_ = -1;
    size_t used_ = 0;
  };

  boost::unordered_map<K, Entry, Hash> mCache;
  SlotList mLastUsedList;
};
