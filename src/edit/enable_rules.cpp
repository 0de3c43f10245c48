#include "edit/enable_rules.h"

#include <initializer_list>

namespace melox {

namespace {

using Names = std::initializer_list<const char*>;

// "N", "_.?!", "1*-", "Ö", "Kisb.", "Ékez.", "ŰST", "F", "_l", ".,u", "öh", "0.5 mp", "Lista"
constexpr Names kCleanup = {"Bhangutanzo", "Bpont",  "Bcsillag", "BOsszes", "Bkisbetu",
                            "Bekezet",     "BUST",   "BF",       "Bl",      "Bpontu",
                            "Boh",         "Bfelmp", "Blista"};
// "1-2", "2-2", "2-1", "G", "ÖV", "ÖV-" beside the grid
constexpr Names kSmallLeft = {"B12", "B22", "B21", "Bvegelso", "Bov", "Bovm"};
constexpr Names kSearchItems = {"Kereses2", "Reszleteskereses1", "Keresesescsere1"};
// The grid menu without its separators; "Beillesztés" also waits for the line clipboard.
constexpr Names kGridFormat = {"Dolt1", "Dolt2fajta1", "Vastagitott1", "Alahuzott1",
                               "Mindenformazaseltavolitasa1"};
constexpr Names kGridLines = {"soreleRacs",      "sormogeRacs", "sor5mogeRacs", "Sortorlese1",
                              "Tobbsortorlese1", "Kivagas1",    "Masolas1"};
class Rules {
  public:
    Rules& enable(Names names, bool on = true) {
        for (const char* n : names) states_[n].enabled = on;
        return *this;
    }
    Rules& enable(const TimeOnlyControls& names, bool on) {
        for (const std::string& n : names) states_[n].enabled = on;
        return *this;
    }
    Rules& disable(Names names) { return enable(names, false); }
    Rules& check(const char* name, bool on = true) {
        states_[name].checked = on;
        return *this;
    }
    Rules& show(Names names, bool on = true) {
        for (const char* n : names) states_[n].visible = on;
        return *this;
    }
    Rules& hide(Names names) { return show(names, false); }
    void forget(Names names) {
        for (const char* n : names) states_.erase(n);
    }

    ControlStates done() && {
        // The grid menu's "Sor törlése" is bound to the button it stands for.
        if (const auto b = states_.find("Btorles"); b != states_.end() && b->second.enabled)
            states_["Sortorlese1"].enabled = b->second.enabled;
        return std::move(states_);
    }

  private:
    ControlStates states_;
};

void created(Rules& r) {
    r.hide({"Fszazalek", "Mov", "movm", "GB12", "Lbetu", "Lsor"});
    r.disable({"GB12", "MentesMF"});
}

void noDocument(Rules& r) {
    // Nothing may take input: a text typed without a document would be lost
    // by the next save, which has no line to put it in.
    r.disable({"beosztas", "BFPS",        "Batvaltas", "Emodositas", "Bmodok",      "Bbeszuras",
               "Belemoge", "BTorlesTobb", "Btorles",   "Bertek",     "Bmentes",     "Mentes1",
               "BMMN",     "MentM1",      "Ekereses",  "Bkeresok",   "Breszletes",  "BKreszletes",
               "RB1",      "cburessor",   "kezdes",    "befejezes",  "kulonbseg",   "Esorszam",
               "Cbtobb",   "CB3sor",      "SEbetu",    "szoveg",     "Masikfelirat"});
    r.disable(kSmallLeft).disable(kCleanup).disable(kSearchItems);
    r.disable(kGridFormat).disable(kGridLines).disable({"Beillesztes1"});
    r.check("RB12", false);
    r.hide({"Belso", "Butolso"});
}

void afterOpen(Rules& r) {
    r.enable({"racs", "Ekereses", "Bkeresok", "Bmodok", "Breszletes", "BKreszletes", "RB1"});
    r.enable(kSearchItems);
    r.check("RB1");
}

void postLoad(Rules& r) {
    r.enable({"kezdes", "befejezes", "szoveg", "kulonbseg", "Emodositas", "Bmodok", "Breszletes",
              "BKreszletes", "Batvaltas", "BFPS", "beosztas", "Bov", "Bovm"});
    r.enable(kCleanup);
    r.disable({"Bmentes", "Mentes1"});
    r.check("RB1");
    r.show({"Belso", "Butolso"});
}

void newSubtitle(Rules& r) {
    r.enable({"Bbeszuras", "cburessor", "RB1"});
    postLoad(r);
    // The new document counts as modified.
    r.enable({"Bkeresok", "Bertek", "Belemoge", "BTorlesTobb", "Btorles", "BMMN", "Bmentes",
              "Mentes1", "MentM1"});
    r.enable(kSearchItems).enable(kGridFormat).enable(kGridLines);
    r.hide({"GB12"});
}

void afterLoad(Rules& r, const LoadFacts& f, const TimeOnlyControls& timeOnly) {
    postLoad(r);
    if (f.readErrors) r.enable({"Bmentes", "Mentes1"});
    r.enable({"Btorles", "Belemoge", "BTorlesTobb"}, f.hasLines);
    if (f.hasLines) {
        r.enable({"Esorszam", "Bvegelso", "Masikfelirat"});
        r.enable(kGridFormat).enable(kGridLines);
        if (f.second) r.enable({"MentesMF"});
        r.enable(timeOnly, f.timeMode);
    }
    r.enable({"Bbeszuras", "cburessor", "BMMN"});
    if (!f.kindFound) {
        r.disable({"RB1", "Batvaltas", "Esorszam", "Cbtobb", "CB3sor", "SEbetu", "B12", "B22",
                   "B21", "Bvegelso"});
        r.disable(kGridFormat).disable(kGridLines).disable({"Beillesztes1"});
        // An emptied document has nothing to save under another name.
        r.disable({f.second ? "MentesMF" : "MentM1"});
        r.hide({"Fszazalek"});
    }
}

}  // namespace

ControlStates controlStates(EditorStage stage, const LoadFacts& facts,
                            const TimeOnlyControls& timeOnly) {
    Rules r;
    switch (stage) {
        case EditorStage::Created:
            created(r);
            break;
        case EditorStage::NoDocument:
            noDocument(r);
            break;
        case EditorStage::AfterOpen:
            afterOpen(r);
            break;
        case EditorStage::PostLoad:
            postLoad(r);
            break;
        case EditorStage::FirstLine:
            // The new line is still unsaved: the modified state stays.
            postLoad(r);
            r.forget({"Bmentes", "Mentes1"});
            break;
        case EditorStage::NewSubtitle:
            newSubtitle(r);
            break;
        case EditorStage::AfterLoad:
            afterLoad(r, facts, timeOnly);
            break;
        case EditorStage::ToTime:
        case EditorStage::ToFrame: {
            // What only a time-based document offers follows the switch; the
            // colouring boxes are also unticked on the way to frames. The
            // converted document counts as modified.
            const bool time = stage == EditorStage::ToTime;
            r.enable(timeOnly, time);
            if (!time) r.check("Cbtobb", false).check("CB3sor", false);
            r.enable({"Bmentes", "Mentes1", "Btorles"});
            break;
        }
    }
    return std::move(r).done();
}

}  // namespace melox
