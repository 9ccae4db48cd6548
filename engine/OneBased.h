#pragma once
// The generator's lists count from 1; this is the one place that maps them onto 0-based storage.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T> class OneBased {
public:
    OneBased() = default;
    explicit OneBased(std::size_t count) : items_(count) {}
    // Item 1 is values[0].
    explicit OneBased(std::vector<T> values) : items_(std::move(values)) {}

    // Index 0 wraps round to the largest size_t, so at() throws std::out_of_range for it just as
    // for an index past size().
    T& operator[](std::size_t i) { return items_.at(i - 1); }
    const T& operator[](std::size_t i) const { return items_.at(i - 1); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    // count items, each a new T{}: unlike std::vector::resize, none of the items held before is kept.
    void assignEmpty(std::size_t count) { items_.assign(count, T{}); }
    void reserve(std::size_t count) { items_.reserve(count); }
    void push_back(T value) { items_.push_back(std::move(value)); }
    template <typename It> void assign(It first, It last) { items_.assign(first, last); }
    const std::vector<T>& values() const { return items_; }

private:
    std::vector<T> items_;
};
