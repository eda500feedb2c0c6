#pragma once

// Marks a text that a table keeps untranslated and that is passed through LwTr (LWException.h) where it is shown,
// so that the extractor (scripts/update-translations) finds it. Returns the text unchanged.
constexpr const char* LwTrNoop(const char* text)
{
    return text;
}
