#pragma once

#include <iosfwd>
#include <string>

namespace check {

// `hillhold check`: reads a content folder the way the game does, every scene too (where the
// game reads a scene when it first loads it), builds each once, and prints every problem
// it finds (not only the first), one a line as "FILE: OBJECT/PATH: FIELD: why", then a
// summary. A faulty file is set aside and the rest read again, so one fault does not hide
// the next; what leans on a faulty file may be reported too. A content folder with a mission
// table (campaign/missions.csv) has each row held against its mission's scene. Returns 0 when the
// content is sound, 1 when not.
int runContentCheck(const std::string& dir, std::ostream& out);

}  // namespace check
