// The references and the glossary: lists of authors and of brewing terms read from
// ZYMARO.REF and ZYMARO.GLS, and the text about the one chosen shown in a text window.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The authors of ZYMARO.REF's index in a scroll menu, and the chosen one's section, until
// Esc; remembers the author in ReferenceChoice.
void References();
// The terms of ZYMARO.GLS in a scroll menu, and the chosen term's definition, until Esc;
// remembers the term in GlossaryChoice.
void Glossary();

// The first line from the line from on that is key and starts a section (it is line from,
// or follows a line "~"), so a line of some text that happens to read like the key is never
// taken for it; lines.size() when there is none.
size_t SectionStart(const std::vector<std::string>& lines, size_t from, const std::string& key);
