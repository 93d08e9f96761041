#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace hg::engine {

// Thrown when the game dereferences a reference whose target is gone or was never set. The engine catches it
// around the component call that made it, logs it with the component and the call, and the frame goes on.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What game objects and components have in common: an identity and the "still alive" flag.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the engine has destroyed it at the end of a frame.
    bool Alive() const { return !destroyed_; }
    std::uint64_t InstanceId() const { return id_; }

protected:
    friend class World;
    bool destroyed_ = false;

private:
    std::uint64_t id_;
};

std::string demangle(const char* name);

} // namespace hg::engine
