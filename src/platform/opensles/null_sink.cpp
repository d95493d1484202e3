#include "platform/opensles/paced_sink.h"

namespace audio_out {

namespace {

// Consumes blocks at the pace a device would, and throws them away; like a
// device it sleeps while nothing plays.
class NullSink final : public PacedSink {
public:
    explicit NullSink(bool realTime) : PacedSink(realTime, true) {}
    const char* name() const override { return "null"; }

protected:
    void consume(const float*, std::size_t) override {}
};

}  // namespace

std::unique_ptr<AudioSink> makeNullSink(bool realTime) { return std::make_unique<NullSink>(realTime); }

}  // namespace audio_out
