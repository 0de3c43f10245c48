// The change list (the list box `LBhiba`): the lines a command writes about
// what it changed or found. A clean-up sweep over a million lines writes
// ten million short lines, so they are not kept as one string each: their
// characters go one after another into large blocks, and each line is a
// place in a block. Writing a line then costs a copy, not an allocation, and
// the whole list takes about half the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "core/text.h"

namespace melox {

/// Memory of 2 MiB or more from large pages where the system offers them:
/// a list of millions of lines otherwise pays one page fault per 4 KiB.
void* allocateLarge(size_t bytes);
void freeLarge(void* p, size_t bytes);

template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { freeLarge(p, n * sizeof(T)); }
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

class ChangeList {
  public:
    ChangeList() = default;
    ChangeList(std::initializer_list<TextView> lines);
    ChangeList(const std::vector<Text>& lines);  // NOLINT: a list of lines is a change list
    ChangeList(const ChangeList& other);
    ChangeList(ChangeList&&) noexcept = default;
    ChangeList& operator=(const ChangeList& other);
    ChangeList& operator=(ChangeList&&) noexcept = default;

    [[nodiscard]] size_t size() const { return index_.size(); }
    [[nodiscard]] bool empty() const { return index_.empty(); }
    [[nodiscard]] TextView operator[](size_t i) const;
    [[nodiscard]] TextView back() const { return (*this)[size() - 1]; }

    void push_back(TextView line);
    /// One line made of `pieces` one after another, without a string between.
    void push_back(std::initializer_list<TextView> pieces);
    void emplace_back() { push_back(TextView{}); }
    void pop_back();
    /// Line `i` becomes `line`; the old characters stay unused until clear().
    void set(size_t i, TextView line);
    void setBack(TextView line) { set(size() - 1, line); }
    void clear();
    /// `other`'s lines after this list's.
    void append(const ChangeList& other);

    [[nodiscard]] std::vector<Text> lines() const;

    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TextView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TextView;

        const_iterator() = default;
        const_iterator(const ChangeList* list, size_t i) : list_(list), i_(i) {}
        TextView operator*() const { return (*list_)[i_]; }
        TextView operator[](difference_type n) const { return (*list_)[i_ + n]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            auto t = *this;
            ++i_;
            return t;
        }
        const_iterator& operator--() {
            --i_;
            return *this;
        }
        const_iterator operator--(int) {
            auto t = *this;
            --i_;
            return t;
        }
        const_iterator& operator+=(difference_type n) {
            i_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            i_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.i_ == b.i_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.i_ <=> b.i_;
        }

      private:
        const ChangeList* list_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = TextView;

    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }

    friend bool operator==(const ChangeList& a, const ChangeList& b);
    friend bool operator==(const ChangeList& a, const std::vector<Text>& b);

  private:
    struct Place {
        uint32_t block;
        uint32_t offset;
        uint32_t length;
    };
    /// Room for `n` more characters; returns where they go.
    char16_t* room(size_t n);

    struct FreeBlock {
        void operator()(char16_t* p) const;
    };
    std::vector<std::unique_ptr<char16_t[], FreeBlock>> blocks_;
    std::vector<size_t> blockSizes_;
    size_t used_ = 0;  ///< characters used in the last block
    std::vector<Place, LargePageAllocator<Place>> index_;
};

}  // namespace melox
