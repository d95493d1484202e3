#include "platform/opensles/paced_sink.h"

namespace audio_out {

namespace {

// Consumes blocks at the pace a device would, and throws them away.
class NullSink final : public PacedSink {
public:
    using PacedSink::PacedSink;
    const char* name() const override { return "null"; }

protected:
    void consume(const float*, std::size_t) override {}
};

}  // namespace

std::unique_ptr<AudioSink> makeNullSink(bool realTime) {
    return std::make_unique<NullSink>(realTime);
}

}  // namespace audio_out
