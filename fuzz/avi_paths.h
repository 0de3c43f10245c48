// What an AVI file's bytes go through on the way to the rate box: the header
// reader, the rate text and the rate-to-combo mapping, plus the mapping fed
// the input's first bytes as a rate text of its own. Shared by the fuzz
// harness and the test that replays its saved inputs.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <span>

#include "cli/recording_interaction.h"
#include "core/timecode.h"
#include "edit/session.h"
#include "timing/avi_fps.h"
#include "timing/avi_rate.h"

namespace melox::fuzz {

// Whatever the mapping does, the box must keep a rate the later conversions
// can divide by.
inline void checkRateBox(const Session& s) {
    if (!parseFrameRate(s.editor.cbFps)) std::abort();
}

inline size_t runAviPaths(std::span<const std::byte> bytes) {
    size_t sum = 0;
    const AviRate r = readAviRate(bytes);
    if (r.ok()) {
        if (r.scale == 0 || r.rate != 1'000'000) std::abort();
        RecordingInteraction ui;
        Session s(ui);
        const Text text = aviRateText(r);
        if (!parseFrameRate(text)) std::abort();
        mapRateToFps(text, s.editor, s.box);
        checkRateBox(s);
        sum += text.size() + s.editor.cbFps.size();
    }
    sum += static_cast<size_t>(r.fault);

    // Rate texts come from the reader, but the mapping must stand any text.
    Text text;
    for (size_t i = 0; i < bytes.size() && i < 24; ++i)
        text.push_back(static_cast<char16_t>(std::to_integer<unsigned char>(bytes[i])));
    RecordingInteraction ui;
    Session s(ui);
    mapRateToFps(text, s.editor, s.box);
    checkRateBox(s);
    return sum + s.editor.fpsItems.size();
}

}  // namespace melox::fuzz
