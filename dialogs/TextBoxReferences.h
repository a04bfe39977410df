#pragma once

#include <QStringList>
#include <QStringRef>

// Character references as the text box's HTML import reads them: a name of its own table (HTML 4's names and a few
// more, matched as they are written) or a number, decimal or hexadecimal, with at most eight characters between '&'
// and ';'. The box shows any other reference as the letters it is written with, every one a character of its text.
class TextBoxReferences {
public:
    static constexpr int MaxLength = 8;

    // The character that a reference (what stands between '&' and ';') names as the box reads it, or -1 where the
    // box shows the reference's own letters. From 128 to 159 the box reads the characters that Windows-1252 has
    // there; a number past the last character is given as it is.
    static int Character(const QStringRef& reference);

    // The names the box knows.
    static QStringList Names();
};
