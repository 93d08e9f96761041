/*
 * Gathers SDL events and the pads' output into one queue, which Poll() hands over and empties.
 * Each method that lets the converter or the gamepad append notes the queue's length first, then
 * has track() read the new events, so pointer_ is current before the next Context() tells the
 * gamepad where the pointer is.
 */
#include "engine/platform/SdlInputSource.h"

namespace hg::engine {

GamepadContext SdlInputSource::Context() const {
    GamepadContext c;
    c.screenSize = glm::vec2(converter_.DrawableSize());
    c.pointer = pointer_;
    c.pointerHeld = converter_.PrimaryHeld();
    c.buttons = buttonCentres;
    return c;
}

void SdlInputSource::track(size_t from) {
    using T = InputEvent::Type;
    for (size_t i = from; i < queue_.size(); ++i) {
        const InputEvent& e = queue_[i];
        if (e.type == T::PointerMove || e.type == T::PointerDown || e.type == T::PointerUp) {
            pointer_ = e.position;
        } else if ((e.type == T::TouchBegan || e.type == T::TouchMoved || e.type == T::TouchEnded) &&
                   e.fingerId == 0) {
            // The first finger is the pointer.
            pointer_ = e.position;
        }
    }
}

bool SdlInputSource::handle(const SDL_Event& e) {
    const size_t before = queue_.size();
    // The gamepad is offered an event only when the converter did not take it.
    const bool used = converter_.Convert(e, queue_) || gamepad_.handle(e, Context(), queue_);
    track(before);
    return used;
}

void SdlInputSource::ReleaseAll() {
    const size_t before = queue_.size();
    converter_.ReleaseAll(queue_);
    gamepad_.ReleaseAll(queue_);
    track(before);
}

void SdlInputSource::CloseDevices() {
    ReleaseAll();
    gamepad_.CloseAll();
}

void SdlInputSource::Poll(long /*frame*/, double realTime, std::vector<InputEvent>& out) {
    // lastPoll_ starts at -1, so the first poll moves the drag by no time; polls at 10.00 and
    // 10.02 give 0.02.
    const double dt = lastPoll_ < 0 ? 0.0 : realTime - lastPoll_;
    lastPoll_ = realTime;
    const size_t before = queue_.size();
    gamepad_.update(dt, Context(), queue_);
    track(before);
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

} // namespace hg::engine
