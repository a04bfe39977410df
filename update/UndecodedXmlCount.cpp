#include "UndecodedXmlCount.h"

#include "app/XmlLimits.h"

#include <cstring>

namespace {

struct Markup {
    const char* opening;
    const char* end;
    int nodes;
};

// The markup other than an element's tag, in the order tinyxml2 tries it: each makes one node, but an end tag.
constexpr Markup kMarkup[] = {
    {"<?", "?>", 1}, {"<!--", "-->", 1}, {"<![CDATA[", "]]>", 1}, {"<!", ">", 1}, {"</", ">", 0}};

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

// White space as tinyxml2 skips it between nodes.
bool Blank(const QByteArray& bytes, int from, int to) {
    for (int at = from; at < to; ++at) {
        if (!std::memchr(" \t\n\v\f\r", bytes.at(at), 6))
            return false;
    }
    return true;
}

// The attributes of the element's tag that opens at *at, counted up to one past the bound; *at goes past the tag.
// tinyxml2 takes a value from quote to quote, whatever it holds, "<" and ">" too.
int TagAttributes(const QByteArray& bytes, int* at) {
    int attributes = 0;
    for (++*at; *at < bytes.size() && bytes.at(*at) != '>' && attributes <= XmlLimits::MaxAttributes;) {
        const char c = bytes.at((*at)++);
        if (c == '=')
            ++attributes;
        else if (c == '"' || c == '\'')
            *at = Past(bytes, *at, c == '"' ? "\"" : "'");
    }
    ++*at;
    return attributes;
}

} // namespace

QString UndecodedXmlFault(const QByteArray& bytes) {
    int nodes = 0;
    for (int at = 0; at < bytes.size() && nodes <= XmlLimits::MaxNodes;) {
        if (bytes.at(at) != '<') {
            const int next = bytes.indexOf('<', at);
            const int end = next < 0 ? bytes.size() : next;
            if (!Blank(bytes, at, end))
                ++nodes;
            at = end;
        } else if (const Markup* markup = MarkupAt(bytes, at)) {
            nodes += markup->nodes;
            at = Past(bytes, at + int(std::strlen(markup->opening)), markup->end);
        } else {
            const int attributes = TagAttributes(bytes, &at);
            if (attributes > XmlLimits::MaxAttributes)
                return XmlLimits::TooManyAttributes();
            nodes += 1 + attributes;
        }
    }
    return nodes > XmlLimits::MaxNodes ? XmlLimits::TooManyNodes() : QString();
}
