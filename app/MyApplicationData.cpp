/*
 * Reads a configuration document and turns the edition that matches the platform, brand, language
 * level and product into key maps, from which product names, folders and web links are filled in.
 * Load runs at construction and sets Loaded only for a root named Configuration. Read must come
 * before SetLanguage, since it fills Version and the folders that the links and statistics link
 * build on. BaseKeys and LanguageKeys cache the parsed edition: the first lookup that finds them
 * empty parses it, and later ones only lay a language's block over the base keys.
 */
#include "MyApplicationData.h"

#include "XmlLimits.h"

#include <QDir>
#include <QUrlQuery>

#include <utility>

namespace {

const char kLanguageQueryItem[] = "lang";
const char kVersionQueryItem[] = "ver";

// The first element of that name at any depth below parent, in document order, matched
// case-sensitively. A null parent or an empty name gives a null element, so a chain of lookups
// stops quietly at its first miss.
QDomElement FirstDescendant(const QDomElement& parent, const QString& tagName) {
    if (parent.isNull() || tagName.isEmpty())
        return {};
    return parent.elementsByTagName(tagName).item(0).toElement();
}

// Direct child elements only, each tag and text trimmed; two children with one tag leave the later
// one's text.
MyApplicationData::KeyMap ChildKeys(const QDomElement& parent) {
    MyApplicationData::KeyMap keys;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        keys.insert(child.tagName().trimmed(), child.text().trimmed());
    return keys;
}

} // namespace

MyApplicationData::MyApplicationData(AppDataParams params)
    : ResourcePath(params.ResourcePath), Platform(params.Platform), Brand(params.Brand), Language(params.Language),
      Languages(params.Languages), Product(params.Product) {
    Load();
}

MyApplicationData::~MyApplicationData() = default;

// Loaded stays false when the document cannot be read or its root is not named Configuration in
// any case, and FindEditionElement then finds nothing.
bool MyApplicationData::Load() {
    Loaded = false;
    if (!XmlLimits::ReadDocument(ResourcePath, &Document))
        return false;
    Loaded = Document.documentElement().tagName().compare(QLatin1String("Configuration"), Qt::CaseInsensitive) == 0;
    return Loaded;
}

bool MyApplicationData::Read() {
    // An empty language overlays nothing on the base keys. On the first call they are empty, so
    // the edition is parsed, with the current Language laid over it.
    const KeyMap keys = GetLanguageMap(QString());
    if (!ReadGeneral(keys))
        return false;
    ReadLinks(keys);
    return true;
}

bool MyApplicationData::SetLanguage(const QString& language) {
    // Language is changed even when the lookup below then finds no keys. Only the links are read
    // again; the general fields keep the values Read gave them.
    if (language.isEmpty() || language == Language)
        return false;
    Language = language;
    return ReadLinks(GetLanguageMap(Language));
}

MyApplicationData::KeyMap MyApplicationData::GetLanguageMap(const QString& language) {
    KeyMap keys = OverlayLanguage(language);
    // Only an empty result parses the edition again, e.g. on the first lookup, or when the base
    // keys and the language's block are both empty.
    if (keys.isEmpty())
        keys = ParseEdition(FindEditionElement(QStringLiteral("EditionInfo")));
    return keys;
}

// The base keys with the language's own block laid over them. Kept apart from GetLanguageMap so that parsing
// an edition without any key cannot send the lookup back into parsing again and again.
MyApplicationData::KeyMap MyApplicationData::OverlayLanguage(const QString& language) {
    KeyMap keys = BaseKeys;
    // A language outside Languages leaves Language as it was and gets the base keys alone.
    if (language.isEmpty() || !Languages.contains(language))
        return keys;
    Language = language;
    if (!LanguageKeys.isEmpty()) {
        // With no block of its own, the language gets the "en" block. E.g. base {ProductName: Box,
        // Home: h} with a "de" block {Home: h2} gives {ProductName: Box, Home: h2}.
        KeyMap block = LanguageKeys.value(Language);
        if (block.isEmpty())
            block = LanguageKeys.value(QStringLiteral("en"));
        for (auto it = block.cbegin(); it != block.cend(); ++it)
            keys.insert(it.key(), it.value());
    }
    return keys;
}

MyApplicationData::KeyMap MyApplicationData::ParseEdition(const QDomElement& edition) {
    if (edition.isNull())
        return {};
    // Cleared first, so an edition parsed again leaves nothing of the one before.
    BaseKeys.clear();
    LanguageKeys.clear();
    for (QDomElement child = edition.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName().trimmed();
        // A child holding text first is a base key, and one named by a language holds that
        // language's keys. Any other child, an empty one among them, is skipped.
        if (child.firstChild().isText())
            BaseKeys.insert(tag, child.text().trimmed());
        else if (Languages.contains(tag))
            LanguageKeys.insert(tag, ChildKeys(child));
    }
    return OverlayLanguage(Language);
}

QDomElement MyApplicationData::FindEditionElement(const QString& tagName) const {
    if (!Loaded || Document.isNull() || Platform.isEmpty() || Product.isEmpty())
        return {};

    // The path runs tagName, then Platform, then Brand when set, each the first match anywhere
    // below the one before.
    QDomElement element = FirstDescendant(Document.documentElement(), tagName);
    element = FirstDescendant(element, Platform);
    if (!Brand.isEmpty())
        element = FirstDescendant(element, Brand);
    if (element.isNull())
        return {};

    // With more than one language the editions sit under an "ml" child, otherwise under a child
    // named by the language. With neither, they are looked for straight below the brand or
    // platform element.
    const QString level = Languages.size() > 1 ? QStringLiteral("ml") : Language;
    QDomElement searchRoot = element;
    if (!level.isEmpty()) {
        searchRoot = QDomElement();
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            // The level is matched case-insensitively, among direct children only, unlike the
            // case-sensitive lookups above.
            if (child.tagName().compare(level, Qt::CaseInsensitive) == 0) {
                searchRoot = child;
                break;
            }
        }
        if (searchRoot.isNull())
            return {};
    }

    const QDomNodeList editions = searchRoot.elementsByTagName(QStringLiteral("Edition"));
    for (int i = 0; i < editions.size(); ++i) {
        const QDomElement edition = editions.item(i).toElement();
        // The first Edition at any depth whose Type equals Product in any case is taken; e.g.
        // Product "pro" matches Type="Pro".
        if (edition.attribute(QStringLiteral("Type")).compare(Product, Qt::CaseInsensitive) == 0)
            return edition;
    }
    return {};
}

QDomElement MyApplicationData::FindChildByType(const QDomNode& node, const QString& type) {
    // Direct children only; a child without a Type attribute matches an empty type.
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.attribute(QStringLiteral("Type")).compare(type, Qt::CaseInsensitive) == 0)
            return child;
    }
    return {};
}

bool MyApplicationData::ReadGeneral(const KeyMap& keys) {
    // An empty map leaves every field as it was and reports failure; otherwise each key absent
    // from the map empties its field.
    if (keys.isEmpty())
        return false;
    CopyrightTime = keys.value(QStringLiteral("CopyrightTime"));
    Version = keys.value(QStringLiteral("Version"));
    RegName = keys.value(QStringLiteral("RegName"));
    UpdateName = keys.value(QStringLiteral("UpdateName"));
    UpdateServer = keys.value(QStringLiteral("UpdateServer"));
    UpdateUrl = keys.value(QStringLiteral("UpdateUrl"));
    ProductName = keys.value(QStringLiteral("ProductName"));
    // Made after ProductName is set just above, since the full name is built from it.
    FullProductName = MakeFullProductName();
    Dir = keys.value(QStringLiteral("Dir"));
    if (Dir.isEmpty())
        Dir = ProductName;
    // Dir and OldDir fall back to the product name. E.g. ProductName "Box" with Brand "Red" and
    // neither key gives "Red/Box/" for both, on a system whose separator is "/".
    QString oldDir = keys.value(QStringLiteral("OldDir"));
    if (oldDir.isEmpty())
        oldDir = ProductName;
    DataSubDir = MakeSubDir(Dir);
    OldDataSubDir = MakeSubDir(oldDir);
    return true;
}

bool MyApplicationData::ReadLinks(const KeyMap& keys) {
    if (keys.isEmpty())
        return false;
    Email = keys.value(QStringLiteral("Email"));
    ProductName = keys.value(QStringLiteral("ProductName"));
    FullProductName = MakeFullProductName();
    // Version comes from ReadGeneral, so the statistics link carries the version only once Read
    // has run.
    Stalink = MakeStatisticsLink(keys.value(QStringLiteral("Stalink")));
    // The web links, in the order they have always been read.
    static const std::pair<const char*, QString MyApplicationData::*> links[] = {
        {"Home", &MyApplicationData::Home},
        {"Support", &MyApplicationData::Support},
        {"Tutorial", &MyApplicationData::Tutorial},
        {"Rate", &MyApplicationData::Rate},
        {"CustomerServiceCenter", &MyApplicationData::CustomerServiceCenter},
        {"DownloadHomePage", &MyApplicationData::DownloadHomePage},
        {"Intel", &MyApplicationData::Intel},
        {"AMD", &MyApplicationData::AMD},
        {"Nvidia", &MyApplicationData::Nvidia},
        {"Googleplus", &MyApplicationData::Googleplus},
        {"Facebook", &MyApplicationData::Facebook},
        {"Twitter", &MyApplicationData::Twitter},
        {"Youtube", &MyApplicationData::Youtube},
    };
    for (const auto& link : links)
        this->*link.second = keys.value(QLatin1String(link.first));
    return true;
}

QString MyApplicationData::MakeFullProductName() const {
    // E.g. Brand "Red" and ProductName "Box" give "Red Box"; a brand equal to the product name in
    // any case is not written twice.
    if (!Brand.isEmpty() && Brand.compare(ProductName, Qt::CaseInsensitive) != 0)
        return Brand + QLatin1Char(' ') + ProductName;
    return ProductName;
}

QString MyApplicationData::MakeSubDir(const QString& folder) const {
    const QChar separator = QDir::separator();
    // The result always ends in a separator; without a brand it is the folder alone, e.g. "Box/".
    return (Brand.isEmpty() ? QString() : Brand + separator) + folder + separator;
}

QString MyApplicationData::MakeStatisticsLink(const QString& link) const {
    if (link.isEmpty())
        return link;
    QUrl url(link);
    QUrlQuery query(url);
    // Items already in the link stay as they are, and the rest are appended even when empty. E.g.
    // "stat?id=1" with Version "2.0" and Language "de" gives "stat?id=1&ver=2.0&lang=de".
    if (!query.hasQueryItem(QLatin1String(kVersionQueryItem)))
        query.addQueryItem(QLatin1String(kVersionQueryItem), Version);
    if (!query.hasQueryItem(QLatin1String(kLanguageQueryItem)))
        query.addQueryItem(QLatin1String(kLanguageQueryItem), Language);
    url.setQuery(query);
    return url.toString();
}

QUrl MyApplicationData::MakeLink(const QString& link) const {
    QUrl url(link);
    // A single language or an empty link gets no language item; no version is added here, unlike
    // MakeStatisticsLink.
    if (Languages.size() <= 1 || link.isEmpty())
        return url;
    QUrlQuery query(url);
    if (!query.hasQueryItem(QLatin1String(kLanguageQueryItem))) {
        query.addQueryItem(QLatin1String(kLanguageQueryItem), Language);
        url.setQuery(query);
    }
    return url;
}
