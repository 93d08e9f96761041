#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace hg::engine {

// A linked shader program and its uniform locations, looked up once by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message in the log.
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment);
    unsigned Id() const { return id_; }
    // -1 for a uniform the program does not use.
    int Uniform(std::string_view name);
    void Release();

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

} // namespace hg::engine
