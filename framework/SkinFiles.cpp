/*
 * Reads the skin's XML documents and turns their entries into pixmaps, state keys, logo elements
 * and scaled style sheets. Pictures go from StateRect through a cut of the sheet, either a QPixmap
 * or a SkinSheet, to ScalePiece. FindLogoElement walks the logo document from DocumentRoot by name
 * with ChildByName. RewriteScaleTokens rewrites a copy of the style sheet in one pass from left to
 * right. The only state is built once and then read: the state-tag table and the token pattern.
 */
#include "SkinFiles.h"

#include "SkinSheet.h"

#include "app/XmlLimits.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace SkinFiles {

namespace {

// Far more than any real logo description needs; only a broken file gets near it.
constexpr int kMaxLogoRedirections = 8;
// A style sheet size beyond this is a typing error, not a size; it is left as written.
constexpr double kMaxTokenNumber = 1.0e6;

// A missing or non-numeric attribute gives 0, so a broken entry yields an empty rectangle rather
// than a failure.
int IntAttribute(const QDomElement& element, const QString& name) {
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : 0;
}

// The "name" attribute goes through Latin-1 before it is compared, so only its Latin-1 form can
// match; the first matching child wins.
QDomElement ChildByName(const QDomElement& parent, const QString& name) {
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (QString::fromLatin1(child.attribute(QStringLiteral("name")).toLatin1()) == name)
            return child;
    }
    return {};
}

// The order is the order of descent, and a redirection "path" replaces these keys by position.
QStringList KeyList(const SkinLogoKey& key) {
    return {key.platform, key.brand, key.language, key.product};
}

// Example: a 40 x 20 piece at uiScale 1.5 from a double-resolution sheet has factor 0.75 and
// becomes 30 x 15; sides are truncated, and a side that truncates to 0 gives an empty pixmap.
QPixmap ScalePiece(const QPixmap& piece, double uiScale, bool doubleResolution) {
    const double factor = doubleResolution ? uiScale / 2.0 : uiScale;
    const QSize target(int(piece.width() * factor), int(piece.height() * factor));
    if (piece.isNull() || target.isEmpty())
        return {};
    return piece.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// A document with fewer than two top-level nodes gives a null element, which FindLogoElement
// checks for.
QDomElement DocumentRoot(const QDomDocument& document) {
    return document.childNodes().at(1).toElement();
}

bool ReadDocument(const QString& path, QDomDocument* document) {
    return XmlLimits::ReadDocument(path, document);
}

QRect StateRect(const QDomElement& state) {
    return QRect(IntAttribute(state, QStringLiteral("x")), IntAttribute(state, QStringLiteral("y")),
                 IntAttribute(state, QStringLiteral("width")), IntAttribute(state, QStringLiteral("height")));
}

QPixmap CutPixmap(const QPixmap& sheet, const QDomElement& state, double uiScale, bool doubleResolution) {
    if (state.isNull() || sheet.isNull())
        return {};
    // An empty rectangle, or one beside the sheet, would make QPixmap::copy hand back the whole sheet; a
    // broken entry must show nothing rather than every picture of the skin at once.
    const QRect rect = StateRect(state);
    if (rect.intersected(sheet.rect()).isEmpty())
        return {};
    return ScalePiece(sheet.copy(rect), uiScale, doubleResolution);
}

// No intersection test here: SkinSheet::Copy cuts the rectangle down to the sheet itself and
// returns an empty pixmap when it misses.
QPixmap CutPixmap(const SkinSheet& sheet, const QDomElement& state, double uiScale, bool doubleResolution) {
    if (state.isNull() || sheet.isNull())
        return {};
    return ScalePiece(sheet.Copy(StateRect(state)), uiScale, doubleResolution);
}

int StateKey(const QString& tag) {
    static const QMap<QString, int> keys{{QStringLiteral("Normal"), SKIN_NORMAL},
                                         {QStringLiteral("On"), SKIN_ON},
                                         {QStringLiteral("Down"), SKIN_DOWN},
                                         {QStringLiteral("Disable"), SKIN_DISABLE},
                                         {QStringLiteral("Hover"), SKIN_HOVER}};
    // An unknown tag gives 0.
    return keys.value(tag, 0);
}

QDomElement FindLogoElement(const QDomDocument& logoDocument, const SkinLogoKey& key) {
    QStringList keys = KeyList(key);
    // Every pass starts again from the root with the current keys, so there are at most
    // kMaxLogoRedirections + 1 walks.
    for (int redirection = 0; redirection <= kMaxLogoRedirections; ++redirection) {
        QDomElement element = DocumentRoot(logoDocument);
        if (element.isNull())
            return {};
        for (const QString& name : qAsConst(keys)) {
            if (name.isEmpty())
                continue;
            element = ChildByName(element, name);
            if (element.isNull())
                return {};
            // A leaf ends the walk even when keys remain; those keys are not used.
            if (!element.hasChildNodes())
                break;
        }
        if (element.hasChildNodes())
            return element;

        // A leaf redirects: its "path" names the keys to use instead.
        const QStringList parts = element.attribute(QStringLiteral("path")).split(QLatin1Char('\\'));
        bool replaced = false;
        // Only positions that both lists have are replaced, and an empty part keeps its key.
        // Example: the path "\\de" splits into "", "" and "de", which changes only the language
        // key.
        for (int i = 0; i < keys.size() && i < parts.size(); ++i) {
            if (!parts.at(i).isEmpty() && parts.at(i) != keys.at(i)) {
                keys[i] = parts.at(i);
                replaced = true;
            }
        }
        // A redirection that changes no key would lead to the same leaf again, so the lookup
        // stops.
        if (!replaced)
            return {};
    }
    return {};
}

QString RewriteScaleTokens(const QString& styleSheet, double uiScale) {
    static const QRegularExpression token(QStringLiteral("(?:FONT_|SIZECHANGE_)[ \\t]*(-?)[ \\t]*([0-9][0-9 \\t]*)px"));
    QString text = styleSheet;
    int p = 0;
    // Only an 'F' or an 'S' can start a token, so every other character is skipped without a regex
    // match.
    while (p < text.size()) {
        const QChar c = text.at(p);
        if (c != QLatin1Char('F') && c != QLatin1Char('S')) {
            ++p;
            continue;
        }
        const QRegularExpressionMatch match =
            token.match(text, p, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
        if (!match.hasMatch()) {
            ++p;
            continue;
        }
        // Digits may have spaces or tabs between them: "1 2" counts as 12.
        QString digits = match.captured(2);
        digits.remove(QRegularExpression(QStringLiteral("\\s")));
        const double number = digits.toDouble();
        if (number > kMaxTokenNumber) {
            ++p;
            continue;
        }
        // The sign is kept apart from the number, so rounding works on the magnitude. Example:
        // "SIZECHANGE_-3px" at 1.5 gives -4.5, rounded to "-5px"; "FONT_12px" at 1.5 gives "18px".
        const QString replacement =
            match.captured(1) + QString::number(static_cast<qint64>(std::floor(number * uiScale + 0.5)));
        // The prefix is replaced too, so only the scaled number stays before "px".
        const int tokenLength = match.capturedLength(0) - 2; // everything but the "px"
        text.replace(p, tokenLength, replacement);
        // Skipping the replacement and its "px" keeps the new number from being scanned again.
        p += replacement.size() + 2;
    }
    return text;
}

} // namespace SkinFiles
