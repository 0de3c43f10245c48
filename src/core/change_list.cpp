/*
 * Stores lines as places in a chain of character blocks: writing asks room() for space in the last
 * block, copies the characters there and adds block, offset and length to the index. used_ counts
 * the last block alone, so earlier blocks are not filled further. Blocks do not move once
 * allocated, so views from operator[] stay valid while lines are only added; clear() or rewriting
 * a line ends that.
 */
#include "core/change_list.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace melox {

namespace {

// Blocks start small, so that a list of three lines stays small, and double
// up to 4 MiB, large enough that a million-line sweep asks for a few hundred.
constexpr size_t kFirstBlock = 4096;
// Counted in char16_t units, not bytes: 2 Mi units of two bytes each make the 4 MiB.
constexpr size_t kLargestBlock = size_t{2} << 20;

constexpr size_t kLargePage = size_t{2} << 20;

}  // namespace

void* allocateLarge(size_t bytes) {
    if (bytes < kLargePage) {
        void* p = std::malloc(bytes);
        if (!p) throw std::bad_alloc();
        return p;
    }
    // aligned_alloc wants a size that is a multiple of the alignment, so a request for 3 MiB
    // becomes 4 MiB.
    const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (!p) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // Only a hint: where large pages are off, the memory works as any other.
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

// free() takes back both malloc and aligned_alloc memory, so the size is not needed and FreeBlock
// can pass 0.
void freeLarge(void* p, size_t /*bytes*/) {
    std::free(p);
}

void ChangeList::FreeBlock::operator()(char16_t* p) const {
    freeLarge(p, 0);
}

ChangeList::ChangeList(std::initializer_list<TextView> lines) {
    for (TextView l : lines) push_back(l);
}

ChangeList::ChangeList(const std::vector<Text>& lines) {
    for (const Text& l : lines) push_back(TextView(l));
}

ChangeList::ChangeList(const ChangeList& other) {
    append(other);
}

ChangeList& ChangeList::operator=(const ChangeList& other) {
    if (this != &other) {
        clear();
        append(other);
    }
    return *this;
}

TextView ChangeList::operator[](size_t i) const {
    assert(i < index_.size());
    const Place& p = index_[i];
    // Empty lines are stored as {0, 0, 0} and may exist before there is a block, so blocks_ must
    // not be touched for them.
    if (p.length == 0) return {};
    return {blocks_[p.block].get() + p.offset, p.length};
}

char16_t* ChangeList::room(size_t n) {
    if (blocks_.empty() || used_ + n > blockSizes_.back()) {
        const size_t grown =
            blockSizes_.empty() ? kFirstBlock : std::min(2 * blockSizes_.back(), kLargestBlock);
        // A line never spans two blocks. One longer than the next block size gets a block of its
        // own length: a first line of 10000 units gets 10000 instead of 4096. What was left in the
        // previous block stays unused.
        const size_t size = std::max(grown, n);
        blocks_.emplace_back(static_cast<char16_t*>(allocateLarge(size * sizeof(char16_t))));
        blockSizes_.push_back(size);
        used_ = 0;
    }
    char16_t* at = blocks_.back().get() + used_;
    used_ += n;
    return at;
}

void ChangeList::push_back(TextView line) {
    if (line.empty()) {
        index_.push_back({0, 0, 0});
        return;
    }
    char16_t* at = room(line.size());
    std::memcpy(at, line.data(), line.size() * sizeof(char16_t));
    // room() has already moved used_ past the line, so the line starts at used_ minus its length.
    index_.push_back({static_cast<uint32_t>(blocks_.size() - 1),
                      static_cast<uint32_t>(used_ - line.size()),
                      static_cast<uint32_t>(line.size())});
}

void ChangeList::push_back(std::initializer_list<TextView> pieces) {
    size_t n = 0;
    for (TextView p : pieces) n += p.size();
    if (n == 0) {
        index_.push_back({0, 0, 0});
        return;
    }
    char16_t* at = room(n);
    for (TextView p : pieces) {
        if (p.empty()) continue;
        std::memcpy(at, p.data(), p.size() * sizeof(char16_t));
        at += p.size();
    }
    index_.push_back({static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint32_t>(used_ - n),
                      static_cast<uint32_t>(n)});
}

void ChangeList::pop_back() {
    assert(!index_.empty());
    const Place p = index_.back();
    index_.pop_back();
    // The last line written gives its room back, so that replacing the last
    // line again and again does not grow the list.
    if (p.length > 0 && p.block + 1 == blocks_.size() && p.offset + p.length == used_)
        used_ = p.offset;
}

void ChangeList::set(size_t i, TextView line) {
    assert(i < index_.size());
    // Taking the last line off first lets its room be used again, even when the new text is
    // longer.
    if (i + 1 == index_.size()) {
        pop_back();
        push_back(line);
        return;
    }
    Place& p = index_[i];
    if (line.size() <= p.length) {
        // Shorter or as long: the line's own room holds it.
        if (!line.empty())
            std::memcpy(blocks_[p.block].get() + p.offset, line.data(),
                        line.size() * sizeof(char16_t));
        // The place only shrinks: a later text longer than this one gets new room, even if it
        // would have fitted the first length.
        p.length = static_cast<uint32_t>(line.size());
        return;
    }
    char16_t* at = room(line.size());
    std::memcpy(at, line.data(), line.size() * sizeof(char16_t));
    index_[i] = {static_cast<uint32_t>(blocks_.size() - 1),
                 static_cast<uint32_t>(used_ - line.size()), static_cast<uint32_t>(line.size())};
}

void ChangeList::clear() {
    index_.clear();
    index_.shrink_to_fit();
    blocks_.clear();
    blockSizes_.clear();
    used_ = 0;
}

void ChangeList::append(const ChangeList& other) {
    // The copy is complete before this list grows, so the loop below does not read the list it is
    // writing to.
    if (&other == this) {
        const ChangeList copy(other);
        append(copy);
        return;
    }
    index_.reserve(index_.size() + other.size());
    for (TextView l : other) push_back(l);
}

std::vector<Text> ChangeList::lines() const {
    std::vector<Text> out;
    out.reserve(size());
    for (TextView l : *this) out.emplace_back(l);
    return out;
}

bool operator==(const ChangeList& a, const ChangeList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const ChangeList& a, const std::vector<Text>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](TextView x, const Text& y) { return x == TextView(y); });
}

}  // namespace melox
