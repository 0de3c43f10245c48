// Every way a file reaches the document: the open sequence into an empty
// document, the open sequence as the second subtitle of a small document, and
// the load driver appending to a document. Shared by the fuzz harness and the
// test that replays its saved inputs, so both take the same paths.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "io/load.h"

namespace melox::fuzz {

// A few lines with both texts so that the second-subtitle pass has texts to
// overwrite and clear, and the append pass has a tail to continue from.
inline void prefill(Session& s) {
    Document& doc = s.doc;
    const char16_t* starts[] = {u"00:00:01,000", u"00:00:04,000", u"00:00:08,500"};
    const char16_t* ends[] = {u"00:00:03,000", u"00:00:06,250", u"00:00:10,000"};
    const char16_t* texts[] = {u"Első sor", u"Második|sor", u"Harmadik"};
    for (int i = 0; i < 3; ++i) {
        doc.append();
        doc.write(Field::Start, starts[i]);
        doc.write(Field::End, ends[i]);
        doc.write(Field::SecondWords, u"régi");
        doc.storeText(texts[i]);
    }
    doc.clearUndoLog();
    doc.first();
}

// Reads every row the way a view or a writer would, so that a broken line
// (a dangling text, a size beyond its field) is touched while ASan watches.
// Returns a sum of what was read, for the caller to keep.
inline size_t touchAll(const Session& s) {
    const Document& doc = s.doc;
    if (doc.lineCount() > doc.rowCount()) std::abort();
    size_t sum = 0;
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) {
        const Line& line = doc.lineAt(pos);
        for (Field f : {Field::Start, Field::End, Field::Words, Field::SecondWords}) {
            const TextView v = line.get(f);
            if (v.size() > fieldSize(f)) std::abort();
            for (char16_t c : v) sum += c;
        }
    }
    for (TextView t : s.readErrors) sum += t.size();
    return sum;
}

/// Runs `bytes` through the three load paths; returns a sum of what they read.
inline size_t runLoadPaths(std::string_view bytes) {
    size_t sum = 0;
    {
        RecordingInteraction ui;
        Session s(ui);
        ByteSource src = ByteSource::memory(bytes);
        openSequence(s, src, Side::Main);
        sum += touchAll(s);
    }
    {
        RecordingInteraction ui;
        Session s(ui);
        prefill(s);
        ByteSource src = ByteSource::memory(bytes);
        openSequence(s, src, Side::Second);
        sum += touchAll(s);
    }
    {
        RecordingInteraction ui;
        Session s(ui);
        prefill(s);
        s.doc.last();
        // A time for SubRip, a frame number for MicroDVD: the input's length
        // picks one so both offset paths get exercised.
        s.editor.edit2 = (bytes.size() % 2) ? Text(u"00:01:00,000") : Text(u"1500");
        ByteSource src = ByteSource::memory(bytes);
        loadDriver(s, src, Side::Main, true);
        s.doc.first();
        sum += touchAll(s);
    }
    return sum;
}

}  // namespace melox::fuzz
