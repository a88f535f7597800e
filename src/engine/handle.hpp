#pragma once
// Weak handles: a reference to a node or component that reads as absent once its
// target is destroyed, so lists of field objects never dangle.
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, std::shared_ptr<LifeToken> token) : target_(target), token_(std::move(token)) {}

    T* get() const { return (target_ && token_ && token_->alive) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    // True when this handle once named something that is gone now.
    bool expired() const { return target_ && !get(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
