#include "BoundedXmlReader.h"

#include "DecodedXml.h"

BoundedXmlReader::BoundedXmlReader(const QByteArray& bytes, int maxDepth)
    : BoundedXmlReader(DecodedXml(bytes), maxDepth) {}

BoundedXmlReader::BoundedXmlReader(const DecodedXml& decoded, int maxDepth)
    : QXmlStreamReader(decoded.Text()), m_maxDepth(maxDepth) {
    // Whether a prefix is declared is no business of the bounds, and each reader of a tree decides what it makes of
    // one (tinyxml2, for one, reads an undeclared "upd:Name" as a plain name).
    setNamespaceProcessing(false);
    if (!decoded.Fault().isEmpty())
        raiseError(decoded.Fault());
    else
        LookOverTags(decoded.Text());
}

QXmlStreamReader::TokenType BoundedXmlReader::ReadNext() {
    const TokenType token = readNext();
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
            Count(1 + 2 * attributes().size());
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

void BoundedXmlReader::LookOverTags(const QString& text) {
    // The reader reads this very text from its start. Only a start tag holds attributes, each a "=" with a quote
    // after it (white space between them allowed); text, comments, CDATA sections, instructions and end tags hold
    // none, whatever "=" they hold. A document that is not well-formed may be looked over otherwise than the reader
    // reads it: the reader refuses it at its first fault, before the tags past it.
    const int size = text.size();
    const auto past = [&text, size](int from, const QString& end) {
        const int found = text.indexOf(end, from);
        return found < 0 ? size : found + end.size();
    };
    for (int at = text.indexOf(QLatin1Char('<')); at >= 0 && at < size; at = text.indexOf(QLatin1Char('<'), at)) {
        const QStringRef rest = text.midRef(at + 1, 8);
        if (rest.startsWith(QLatin1String("!--"))) {
            at = past(at + 4, QStringLiteral("-->"));
        } else if (rest.startsWith(QLatin1String("![CDATA["))) {
            at = past(at + 9, QStringLiteral("]]>"));
        } else if (rest.startsWith(QLatin1Char('?'))) {
            at = past(at + 2, QStringLiteral("?>"));
        } else if (rest.startsWith(QLatin1Char('!')) || rest.startsWith(QLatin1Char('/'))) {
            at = past(at + 2, QStringLiteral(">"));
        } else {
            int attributes = 0;
            bool afterEquals = false;
            for (++at; at < size && text.at(at) != QLatin1Char('>'); ++at) {
                const QChar c = text.at(at);
                if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    // A value: from its quote to the next of the same.
                    if (afterEquals && ++attributes > XmlLimits::MaxAttributes) {
                        raiseError(XmlLimits::TooManyAttributes());
                        return;
                    }
                    const int close = text.indexOf(c, at + 1);
                    at = close < 0 ? size : close;
                    afterEquals = false;
                } else if (c == QLatin1Char('=')) {
                    afterEquals = true;
                } else if (!c.isSpace()) {
                    afterEquals = false;
                }
            }
        }
    }
}

void BoundedXmlReader::Count(int nodes) {
    m_nodes += nodes;
    if (m_nodes > XmlLimits::MaxNodes)
        raiseError(XmlLimits::TooManyNodes());
}
