// A set of search states (sorted coin cells plus the player's normalised cell) kept in
// one flat pool, each with a link to the state it was reached from.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace levels {

class StateStore {
  public:
    explicit StateStore(int coins) : width_(coins + 1), table_(1 << 16, -1) {}

    struct Found {
        int id;
        bool added;
    };

    // The state's id, adding it when it is new.
    Found insert(const uint16_t* key) {
        uint64_t h = hash(key);
        if ((size() + 1) * 2 > table_.size()) grow();
        size_t mask = table_.size() - 1;
        for (size_t slot = h & mask;; slot = (slot + 1) & mask) {
            int id = table_[slot];
            if (id < 0) {
                id = static_cast<int>(size());
                table_[slot] = id;
                hashes_.push_back(h);
                pool_.insert(pool_.end(), key, key + width_);
                return {id, true};
            }
            if (hashes_[id] == h && std::memcmp(at(id), key, width_ * sizeof(uint16_t)) == 0)
                return {id, false};
        }
    }

    const uint16_t* at(int id) const { return pool_.data() + static_cast<size_t>(id) * width_; }
    size_t size() const { return hashes_.size(); }
    int width() const { return width_; }
    size_t bytes() const {
        return pool_.capacity() * 2 + hashes_.capacity() * 8 + table_.capacity() * 4;
    }

  private:
    uint64_t hash(const uint16_t* key) const {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (int i = 0; i < width_; ++i) {
            h ^= key[i];
            h *= 0xff51afd7ed558ccdull;
            h ^= h >> 29;
        }
        return h;
    }

    void grow() {
        std::vector<int> bigger(table_.size() * 2, -1);
        size_t mask = bigger.size() - 1;
        for (size_t id = 0; id < size(); ++id) {
            size_t slot = hashes_[id] & mask;
            while (bigger[slot] >= 0) slot = (slot + 1) & mask;
            bigger[slot] = static_cast<int>(id);
        }
        table_.swap(bigger);
    }

    int width_;
    std::vector<int> table_;
    std::vector<uint64_t> hashes_;
    std::vector<uint16_t> pool_;
};

}  // namespace levels
