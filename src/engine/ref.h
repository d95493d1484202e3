#pragma once
#include <cassert>
#include <cstddef>
#include <utility>

// Intrusive reference counting. An object starts with no owner; the first
// Ref that takes it makes the count 1 and the last one to let go deletes it.
// Single-threaded: every engine object lives on the game thread.
namespace engine {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() const { ++refs_; }
    void release() const {
        assert(refs_ > 0 && "release of an object nobody holds");
        if (--refs_ == 0) delete this;
    }
    int getReferenceCount() const { return refs_; }

private:
    mutable int refs_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    template <class U>
    Ref(Ref<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const {
        assert(p_);
        return p_;
    }
    T& operator*() const {
        assert(p_);
        return *p_;
    }
    // Also serves as the truth test and for passing a Ref where a T* is taken.
    operator T*() const { return p_; }

    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Hands the reference to the caller without releasing it.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// new T(args...) owned by a Ref.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Ref<Derived> from a base pointer when the object is a Derived, else null.
template <class T, class U>
Ref<T> refCast(U* p) {
    return Ref<T>(dynamic_cast<T*>(p));
}

}  // namespace engine
