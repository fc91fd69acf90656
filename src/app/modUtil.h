// Text routines. Positions are 1-based; lists are 1-based (index 0 unused).
#pragma once

#include <string>
#include <vector>

std::string StripNull(const std::string& text);
std::string GetToken(const std::string& text, int start, const std::string& delimiter);
int CountToken(const std::string& text, const std::string& delimiter);
// list is resized to n + 1 entries; items are list[1] … list[n].
int SplitToken(std::vector<std::string>& list, const std::string& text, const std::string& delimiter);
std::string SortDelimitedList(const std::string& text, const std::string& delimiter);
std::string Trim(const std::string& text); // blanks at both ends
// The leading number of a text, 0 when there is none: "abc" → 0, "1x" → 1, " 2" → 2, "-1.5e2" → -150.
double Val(const std::string& text);
