#include "BoundedXmlReader.h"

#include <QTextCodec>
#include <QTextDecoder>

#include <memory>

namespace {

// The codec the reader decodes the document with once it has read the XML declaration: the one the declaration
// names (a name without a codec the reader has refused), or else the one it chose by the first four bytes, as
// QXmlStreamReader chooses it. Null when there is nothing to decode.
QTextCodec* ReadersCodec(const QByteArray& bytes, const QStringRef& declared) {
    if (!declared.isEmpty())
        return QTextCodec::codecForName(declared.toLatin1());
    if (bytes.size() < 4)
        return nullptr;
    const auto at = [&bytes](int i) { return uchar(bytes.at(i)); };
    int mib = 106; // UTF-8
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff) ||
        (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0))
        mib = 1017; // UTF-32 after its byte-order mark
    else if (at(0) == '<' && at(1) == 0 && at(2) == 0 && at(3) == 0)
        mib = 1019; // UTF-32LE
    else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == '<')
        mib = 1018; // UTF-32BE
    else if ((at(0) == 0xfe && at(1) == 0xff) || (at(0) == 0xff && at(1) == 0xfe))
        mib = 1015; // UTF-16 after its byte-order mark
    else if (at(0) == '<' && at(1) == 0)
        mib = 1014; // UTF-16LE
    else if (at(0) == 0 && at(1) == '<')
        mib = 1013; // UTF-16BE
    return QTextCodec::codecForMib(mib);
}

} // namespace

BoundedXmlReader::BoundedXmlReader(const QByteArray& bytes, int maxDepth)
    : QXmlStreamReader(bytes), m_bytes(bytes), m_maxDepth(maxDepth) {
    // Whether a prefix is declared is no business of the bounds, and each reader of a tree decides what it makes of
    // one (tinyxml2, for one, reads an undeclared "upd:Name" as a plain name).
    setNamespaceProcessing(false);
}

QXmlStreamReader::TokenType BoundedXmlReader::ReadNext() {
    const TokenType token = readNext();
    // The first token is the document's start, read without a tag; the codec is settled with it.
    if (!m_tagsLookedOver) {
        m_tagsLookedOver = true;
        if (token != Invalid)
            LookOverTags();
        if (hasError())
            return tokenType();
    }
    switch (token) {
    case StartDocument:
        // The XML declaration is a node of the tree.
        if (!documentVersion().isEmpty())
            Count(1);
        break;
    case DTD:
        // Reported once the reader has decoded the declaration, before any entity of it is used.
        raiseError(QStringLiteral("holds a document type declaration"));
        break;
    case StartElement:
        if (++m_depth > m_maxDepth)
            raiseError(QStringLiteral("nested deeper than %1 elements").arg(m_maxDepth));
        else if (attributes().size() > XmlLimits::MaxAttributes)
            raiseError(XmlLimits::TooManyAttributes());
        else
            Count(1 + attributes().size());
        break;
    case EndElement:
        --m_depth;
        break;
    case Characters:
        if (MakesTextNode())
            Count(1);
        break;
    case Comment:
    case ProcessingInstruction:
        Count(1);
        break;
    default:
        break;
    }
    return tokenType();
}

bool BoundedXmlReader::MakesTextNode() const {
    return isCDATA() || !text().trimmed().isEmpty();
}

QString BoundedXmlReader::Reason() const {
    if (error() == CustomError)
        return errorString();
    return QStringLiteral("not well-formed XML (line %1: %2)").arg(lineNumber()).arg(errorString());
}

void BoundedXmlReader::LookOverTags() {
    QTextCodec* codec = ReadersCodec(m_bytes, documentEncoding());
    if (!codec)
        return;
    // Past the XML declaration, the reader reads the document as this codec decodes it whole. No tag holds a "<" but
    // the one that opens it, and each of its attributes is a "=" with a quote after it, white space between them
    // allowed: counted so from each "<" to the next, the count is never below the tag's attributes.
    const std::unique_ptr<QTextDecoder> decoder(codec->makeDecoder());
    constexpr int kChunk = 64 * 1024;
    int attributes = 0;
    bool afterEquals = false;
    for (int at = 0; at < m_bytes.size(); at += kChunk) {
        const QString text = decoder->toUnicode(m_bytes.constData() + at, qMin(kChunk, m_bytes.size() - at));
        for (const QChar c : text) {
            switch (c.unicode()) {
            case '<':
                attributes = 0;
                afterEquals = false;
                break;
            case '=':
                afterEquals = true;
                break;
            case ' ':
            case '\t':
            case '\r':
            case '\n':
                break;
            case '"':
            case '\'':
                if (afterEquals && ++attributes > XmlLimits::MaxAttributes) {
                    raiseError(XmlLimits::TooManyAttributes());
                    return;
                }
                afterEquals = false;
                break;
            default:
                afterEquals = false;
                break;
            }
        }
    }
}

void BoundedXmlReader::Count(int nodes) {
    m_nodes += nodes;
    if (m_nodes > XmlLimits::MaxNodes)
        raiseError(XmlLimits::TooManyNodes());
}
