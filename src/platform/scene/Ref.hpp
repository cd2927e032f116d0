#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// Shared by an object and every Ref to it, so a Ref can tell that its target is gone.
struct Life {
    uint32_t refs = 1;
    bool alive = true;
};

// Base of everything a Ref can point at: game objects, components and assets.
class Object {
  public:
    Object() : life_(new Life) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->alive = false;
        release(life_);
    }
    bool alive() const { return life_->alive; }
    Life* life() const { return life_; }

    static void retain(Life* l) {
        if (l) ++l->refs;
    }
    static void release(Life* l) {
        if (l && --l->refs == 0) delete l;
    }

  protected:
    // Called when destruction takes effect; the memory may live a little longer.
    void markDead() { life_->alive = false; }

  private:
    Life* life_;
};

// A handle that turns to none when its target is destroyed. Compare with nullptr freely.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? static_cast<const Object*>(p)->life() : nullptr) {
        Object::retain(life_);
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { Object::retain(life_); }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
        o.ptr_ = nullptr;
        o.life_ = nullptr;
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(ptr_, o.ptr_);
        std::swap(life_, o.life_);
        return *this;
    }
    // Pointing again at the object already held touches no count (units re-aim every frame).
    Ref& operator=(T* p) {
        const Life* l = p ? static_cast<const Object*>(p)->life() : nullptr;
        if (p == ptr_ && l == life_) return *this;
        return *this = Ref(p);
    }
    ~Ref() { Object::release(life_); }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    T* ptr_ = nullptr;
    Life* life_ = nullptr;
};

}  // namespace engine
