#include "UndecodedXmlCount.h"

#include <cctype>
#include <cstring>

namespace UndecodedXmlLimits {

QString TooManyNodes() {
    return QStringLiteral("holds more than %1 nodes").arg(MaxNodes);
}

QString TooManyAttributes() {
    return QStringLiteral("holds an element with more than %1 attributes").arg(MaxAttributes);
}

QString MalformedEndTag() {
    return QStringLiteral("holds a malformed end tag: only a name and white space may stand between \"</\" and \">\"");
}

QString MalformedReference() {
    return QStringLiteral("holds a \"&#\" that begins no character reference (\"&#\" digits \";\" or \"&#x\" hex "
                          "digits \";\")");
}

} // namespace UndecodedXmlLimits

namespace {

using namespace UndecodedXmlLimits;

struct Markup {
    const char* opening;
    const char* end;
};

// The markup other than an element's tag, in the order tinyxml2 tries it; each makes one node.
constexpr Markup kMarkup[] = {{"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<!", ">"}};

// The markup that opens at at, or null for an element's tag.
const Markup* MarkupAt(const QByteArray& bytes, int at) {
    for (const Markup& markup : kMarkup) {
        // The bytes end in a zero of their own, where a comparison stops.
        if (std::strncmp(bytes.constData() + at, markup.opening, std::strlen(markup.opening)) == 0)
            return &markup;
    }
    return nullptr;
}

// Just past the first end at or after from, or the end of bytes.
int Past(const QByteArray& bytes, int from, const char* end) {
    const int found = bytes.indexOf(end, from);
    return found < 0 ? bytes.size() : found + int(std::strlen(end));
}

// White space as tinyxml2 skips it: between nodes, after a tag's "<" and name.
bool Blank(char c) {
    return c != 0 && std::memchr(" \t\n\v\f\r", c, 6);
}

int SkipBlanks(const QByteArray& bytes, int at) {
    while (Blank(bytes.constData()[at]))
        ++at;
    return at;
}

// tinyxml2's letters of a name: every byte from 128 on, so that UTF-8 passes whole.
bool NameStart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 128 || std::isalpha(byte) || c == ':' || c == '_';
}

bool NameChar(char c) {
    return NameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

bool Digit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// True when every "&#" of the text from from to to begins a whole character reference. The text ends at a "<" or
// at the end of bytes, neither of them a digit or ";", so no reference is looked for past it.
bool ReferencesWhole(const QByteArray& bytes, int from, int to) {
    const char* text = bytes.constData();
    for (int at = from; at < to; ++at) {
        if (text[at] != '&' || text[at + 1] != '#')
            continue;
        at += 2;
        const bool hex = text[at] == 'x';
        if (hex)
            ++at;
        const int digits = at;
        while (Digit(text[at], hex))
            ++at;
        if (at == digits || text[at] != ';')
            return false;
    }
    return true;
}

// The attributes of the start tag whose name begins at *at, counted up to one past the bound; *at goes past the tag.
// tinyxml2 takes a value from quote to quote, whatever it holds, "<" and ">" too.
int TagAttributes(const QByteArray& bytes, int* at) {
    int attributes = 0;
    for (; *at < bytes.size() && bytes.at(*at) != '>' && attributes <= MaxAttributes;) {
        const char c = bytes.at((*at)++);
        if (c == '=')
            ++attributes;
        else if (c == '"' || c == '\'')
            *at = Past(bytes, *at, c == '"' ? "\"" : "'");
    }
    ++*at;
    return attributes;
}

// Whether the end tag whose "/" stands at *at is a name and white space up to its ">"; *at goes past it.
bool EndTagPlain(const QByteArray& bytes, int* at) {
    const char* tag = bytes.constData();
    int end = *at + 1;
    if (!NameStart(tag[end]))
        return false;
    while (NameChar(tag[end]))
        ++end;
    end = SkipBlanks(bytes, end);
    *at = end + 1;
    return tag[end] == '>';
}

} // namespace

QString UndecodedXmlFault(const QByteArray& bytes) {
    const char* data = bytes.constData();
    int nodes = 0;
    for (int at = 0; at < bytes.size() && nodes <= MaxNodes;) {
        // As tinyxml2 does, white space is skipped to see what comes; a text that follows keeps it.
        const int start = at;
        at = SkipBlanks(bytes, at);
        if (at >= bytes.size())
            break;
        if (data[at] != '<') {
            const int next = bytes.indexOf('<', at);
            at = next < 0 ? bytes.size() : next;
            if (!ReferencesWhole(bytes, start, at))
                return MalformedReference();
            ++nodes;
            continue;
        }
        if (const Markup* markup = MarkupAt(bytes, at)) {
            ++nodes;
            at = Past(bytes, at + int(std::strlen(markup->opening)), markup->end);
            continue;
        }
        // An element's tag: tinyxml2 skips white space after its "<", and a "/" there makes it an end tag.
        at = SkipBlanks(bytes, at + 1);
        if (data[at] == '/') {
            if (!EndTagPlain(bytes, &at))
                return MalformedEndTag();
            continue;
        }
        const int attributes = TagAttributes(bytes, &at);
        if (attributes > MaxAttributes)
            return TooManyAttributes();
        nodes += 1 + attributes;
    }
    return nodes > MaxNodes ? TooManyNodes() : QString();
}
