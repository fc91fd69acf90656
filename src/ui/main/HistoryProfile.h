// "Verlauf": the profile the first start offers so that every copy becomes a clip at once, and
// the options such a history needs.
#pragma once

#include <string>

class CProfile;
class frmMain;

inline constexpr const char* kHistoryProfileName = "Verlauf";

// Its directory below the data directory (dataPath ends in "/").
std::string HistoryProfileDir(const std::string& dataPath);

// The listed profile of that directory (its rules as the user set them), the one whose tree file
// lies there, or a new one named name; a history newly in the list keeps a bounded number of
// clips and no equal copies. None when it could not be made (the reason was shown).
CProfile* FindOrMakeHistory(frmMain& window, const std::string& directory, const std::string& name);

// Makes "Verlauf" in dataPath (which exists) the active container and switches automatic capture
// on, now and at every later start, with clips named by their text and every format kept; these
// options are written at once. A profile already there is attached or taken as it is, never
// overwritten. The profile, or none (the reason was shown).
CProfile* StartHistory(frmMain& window, const std::string& dataPath);
