#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace hg::engine {

class AdsSdk;

// One ad object of the SDK for one ad unit id: it is loaded with a request, and after the SDK's load
// latency it is either filled (OnAdLoaded) or not (OnAdFailedToLoad with the reason). Events are raised on
// the main thread, in the SDK's step at the start of a frame.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Closed, Destroyed };

    AdUnit(AdsSdk& sdk, AdFormat format, std::string unitId);
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    // Asks the network for an ad; ignored while a load is under way, once destroyed, and (with a log line)
    // before the SDK is initialised.
    void LoadAd(const AdRequest& request);

    const std::string& UnitId() const { return unitId_; }
    AdFormat Format() const { return format_; }
    State state() const { return state_; }
    bool IsLoading() const { return state_ == State::Loading; }

    Event<> onAdLoaded;
    Event<std::string> onAdFailedToLoad;

protected:
    friend class AdsSdk;
    // Called by the SDK when the load latency has passed.
    virtual void LoadFinished(bool filled);
    // Called by the SDK every frame with the real frame time.
    virtual void tick(float /*realDt*/) {}

    AdsSdk& sdk_;
    AdFormat format_;
    std::string unitId_;
    State state_ = State::Idle;
};

} // namespace hg::engine
