#pragma once

#include "engine/app/LinkOpener.h"

#include <functional>
#include <string>
#include <vector>

namespace hg::engine {

// Opens links with the desktop's opener program (xdg-open), started directly with an argument vector: no
// shell ever sees the link. The child is not waited for; finished children are reaped on later opens and
// when the opener goes.
class SystemLinkOpener final : public LinkOpener {
public:
    // Starts argv[0], looked up on PATH, with the rest as its arguments; false with `error` set when it
    // could not be started.
    using Spawn = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    explicit SystemLinkOpener(std::string program = "xdg-open", Spawn spawn = {});
    ~SystemLinkOpener() override;
    SystemLinkOpener(const SystemLinkOpener&) = delete;
    SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

    bool Open(const std::string& url, Log& log) override;

    // Children started and not yet reaped.
    int RunningChildren() const { return static_cast<int>(children_.size()); }

private:
    bool SpawnChild(const std::vector<std::string>& argv, std::string& error);
    void Reap();

    std::string program_;
    Spawn spawn_;
    std::vector<int> children_;
};

} // namespace hg::engine
