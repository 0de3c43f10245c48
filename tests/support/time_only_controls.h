// The editor's controls of the commands that work on time codes, as the
// editor finds them through the command list: the stage rules' tests hand
// them to the rules, and the editor's table test checks that the window
// finds the same ones.
#pragma once

#include <string>
#include <vector>

namespace melox::testing_support {

inline const std::vector<std::string> kTimeOnlyControls = {"Atfedesvizsgalata1",
                                                           "Agresszivsortores1",
                                                           "Szinezes38",
                                                           "Szinezes3",
                                                           "Cbtobb",
                                                           "CB3sor",
                                                           "SEbetu",
                                                           "B12",
                                                           "B22",
                                                           "B21"};

}  // namespace melox::testing_support
