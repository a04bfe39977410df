/*
 * Checks that SkinSheet, which loads a skin sheet either into memory or through a cache folder on
 * disk, hands out pieces identical to cutting the same rectangle from the whole decoded sheet.
 * init writes a fresh pattern sheet into a temporary folder and deletes the cache folder before
 * each test, so no cache file carries over from one test to the next. The cache tests cover reuse,
 * a rebuild after the sheet changes or its cache file is damaged or replaced, the modes and owner
 * of what is written, falling back to memory when the folder cannot be made, and keeping only
 * kKeptCacheFiles files. The last test checks that SkinManager gives the same pictures with and
 * without a cache folder.
 */
#include "SkinSheet.h"

#include "framework/SkinManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "ArtComparison.h"
#include "FileModes.h"
#include "FrameworkSkin.h"
#include "SkinFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A sheet whose every pixel differs from its neighbours, with transparent and opaque parts: a piece read
// from the wrong place, strip or row shows in its pixels. 600 wide, so that its last strip is narrower.
QImage PatternSheet(int seed = 0) {
    // ARGB32 keeps the alpha of each pixel, so a piece that loses or premultiplies alpha does not
    // match.
    QImage sheet(600, 300, QImage::Format_ARGB32);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Columns 0 to 299 are opaque. From column 300 the alpha varies, for example x=300,
            // y=0 gives 2100 % 256 = 52.
            const int alpha = x < 300 ? 255 : (x * 7 + y * 3) % 256;
            // The seed only shifts red. For any seed that is not a multiple of 256, every pixel
            // differs from the seed-0 sheet while the size stays 600 by 300.
            sheet.setPixel(x, y, qRgba((x + seed) % 256, (y * 5) % 256, (x ^ y) % 256, alpha));
        }
    }
    return sheet;
}

// "" when the piece shows what QPixmap::copy of the whole decoded sheet shows.
QString CompareWithWholeSheet(const QPixmap& piece, const QPixmap& sheet, const QRect& rect) {
    // Each image is wrapped as a one-frame DecodedPicture so that ComparePictures can be used on
    // single pixmaps.
    DecodedPicture expected;
    expected.frames.append(sheet.copy(rect).toImage());
    DecodedPicture got;
    got.frames.append(piece.toImage());
    // A piece that gained or lost its alpha channel is reported here, before any pixel is
    // compared.
    if (got.frames.first().hasAlphaChannel() != expected.frames.first().hasAlphaChannel())
        return QStringLiteral("the piece has another pixel format");
    // Read from the same decoded pixels, a piece is exact: no tolerance.
    return ComparePictures(got, expected, 0);
}

// Counts only regular files ending in .sheet. A folder that does not exist gives an empty list.
QStringList CacheFiles(const QString& folder) {
    return QDir(folder).entryList({"*.sheet"}, QDir::Files);
}

} // namespace

// Each test expects init to have run first: a seed-0 sheet at m_sheetPath and no cache folder.
class TestSkinSheet : public QObject {
    Q_OBJECT

private slots:
    void init();
    void piecesMatchTheWholeSheet_data();
    void piecesMatchTheWholeSheet();
    void shippedSheetFromItsCache();
    void secondLoadReadsTheCache();
    void changedSheetIsNotServedStale();
    void damagedCacheIsRebuilt_data();
    void damagedCacheIsRebuilt();
    void cacheIsTheUsersAlone_data();
    void cacheIsTheUsersAlone();
    void cacheOthersCouldWriteIsRebuilt_data();
    void cacheOthersCouldWriteIsRebuilt();
    void unwritableCacheFolderKeepsTheSheetInMemory();
    void oldCacheFilesAreRemoved();
    void missingSheetIsNull();
    void skinManagerCutsTheSameThroughTheCache();

private:
    // One temporary folder for the whole run. The sheet, the cache folder and the files each test
    // plants all live inside it.
    QTemporaryDir m_dir;
    QString m_sheetPath;
    QString m_cacheFolder;
};

void TestSkinSheet::init() {
    QVERIFY(m_dir.isValid());
    m_sheetPath = m_dir.filePath("AllImage.png");
    m_cacheFolder = m_dir.filePath("cache");
    // Several tests assert an exact number of cache files, which holds only if the folder starts
    // out absent.
    QDir(m_cacheFolder).removeRecursively();
    // Some tests overwrite the sheet with other seeds, so it is written again here.
    QVERIFY(PatternSheet().save(m_sheetPath));
}

void TestSkinSheet::piecesMatchTheWholeSheet_data() {
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected"); // the part of the sheet the piece shows; empty: no piece

    // Each expected rectangle is the request clipped to 600 by 300. For (560, 280, 100, 100) that
    // leaves 600-560 = 40 wide and 300-280 = 20 high. A request wholly outside the sheet, or one
    // with zero width, gets a null piece.
    const struct {
        const char* name;
        QRect rect;
        QRect expected;
    } rows[] = {
        {"top left", QRect(0, 0, 40, 30), QRect(0, 0, 40, 30)},
        {"within one strip", QRect(20, 100, 100, 50), QRect(20, 100, 100, 50)},
        {"across a strip's edge", QRect(200, 10, 120, 80), QRect(200, 10, 120, 80)},
        {"across three strips", QRect(250, 0, 300, 300), QRect(250, 0, 300, 300)},
        {"in the narrower last strip", QRect(520, 200, 80, 100), QRect(520, 200, 80, 100)},
        {"one pixel", QRect(511, 299, 1, 1), QRect(511, 299, 1, 1)},
        {"the whole sheet", QRect(0, 0, 600, 300), QRect(0, 0, 600, 300)},
        {"reaching beyond the sheet", QRect(560, 280, 100, 100), QRect(560, 280, 40, 20)},
        {"beside the sheet", QRect(700, 10, 20, 20), QRect()},
        {"below the sheet", QRect(10, 300, 20, 20), QRect()},
        {"empty", QRect(10, 10, 0, 20), QRect()},
    };
    // Every rectangle is run twice, once through the cache and once in memory. The prefix keeps
    // the row names apart.
    for (bool cached : {true, false}) {
        for (const auto& row : rows) {
            QTest::newRow(qPrintable(QString("%1, %2").arg(cached ? "cached" : "in memory").arg(row.name)))
                << cached << row.rect << row.expected;
        }
    }
}

void TestSkinSheet::piecesMatchTheWholeSheet() {
    QFETCH(bool, cached);
    QFETCH(QRect, rect);
    QFETCH(QRect, expected);

    SkinSheet sheet;
    // An empty folder string loads without a cache, so IsCached must then be false.
    sheet.Load(m_sheetPath, cached ? m_cacheFolder : QString());
    QCOMPARE(sheet.IsCached(), cached);
    QCOMPARE(sheet.size(), QSize(600, 300));
    const QPixmap piece = sheet.Copy(rect);
    // Where no piece is expected, Copy must return a null pixmap rather than an empty or clipped
    // one.
    if (expected.isEmpty()) {
        QVERIFY(piece.isNull());
        return;
    }
    QCOMPARE(piece.size(), expected.size());
    // The reference is the PNG decoded directly, cut to the clipped rectangle rather than the
    // requested one.
    const QString difference = CompareWithWholeSheet(piece, QPixmap(m_sheetPath), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Every picture of the skin the build draws, read through the cache, is the one the decoded sheet holds.
void TestSkinSheet::shippedSheetFromItsCache() {
    // The path comes from MENDRA_RUNTIME_DIR. If that variable is unset, the root becomes "/Skin"
    // and the load is expected to fail the checks below.
    const QString root = qEnvironmentVariable("MENDRA_RUNTIME_DIR") + "/Skin";
    const QString path = root + "/Style1/AllImage.png";
    SkinSheet sheet;
    sheet.Load(path, m_cacheFolder);
    QVERIFY(sheet.IsCached());
    const QPixmap whole(path);
    QCOMPARE(sheet.size(), whole.size());

    QDomDocument description;
    QFile file(root + "/AllImage.xml");
    QVERIFY(file.open(QIODevice::ReadOnly) && description.setContent(&file));
    // Each Normal element gives one rectangle from its x, y, width and height attributes.
    // Requiring more than 20 keeps an empty or wrong description from passing with nothing
    // checked.
    const QDomNodeList states = description.elementsByTagName("Normal");
    QVERIFY(states.size() > 20);
    for (int i = 0; i < states.size(); ++i) {
        const QDomElement state = states.at(i).toElement();
        const QRect rect(state.attribute("x").toInt(), state.attribute("y").toInt(), state.attribute("width").toInt(),
                         state.attribute("height").toInt());
        const QString difference = CompareWithWholeSheet(sheet.Copy(rect), whole, rect);
        // On failure the message names the parent element, which identifies the picture.
        QVERIFY2(difference.isEmpty(), qPrintable(state.parentNode().nodeName() + ": " + difference));
    }
}

void TestSkinSheet::secondLoadReadsTheCache() {
    SkinSheet first;
    first.Load(m_sheetPath, m_cacheFolder);
    // The first load must write exactly one cache file. Its name and modification time are the
    // reference for the second load.
    QCOMPARE(CacheFiles(m_cacheFolder).size(), 1);
    const QString cacheFile = QDir(m_cacheFolder).filePath(CacheFiles(m_cacheFolder).first());
    const QDateTime written = QFileInfo(cacheFile).lastModified();

    SkinSheet second;
    // A second SkinSheet on the same sheet and folder must take the existing file rather than
    // decode and write again.
    second.Load(m_sheetPath, m_cacheFolder);
    QVERIFY(second.IsCached());
    QCOMPARE(CacheFiles(m_cacheFolder).size(), 1);
    QCOMPARE(QFileInfo(cacheFile).lastModified(), written); // read, not written again
    QVERIFY(CompareWithWholeSheet(second.Copy(QRect(100, 50, 300, 200)), QPixmap(m_sheetPath), QRect(100, 50, 300, 200))
                .isEmpty());
}

// A skin replaced by another of the same size shows the new pictures at once.
void TestSkinSheet::changedSheetIsNotServedStale() {
    SkinSheet sheet;
    sheet.Load(m_sheetPath, m_cacheFolder);
    // The new sheet has the same path and size but different pixels.
    QVERIFY(PatternSheet(17).save(m_sheetPath));
    sheet.Load(m_sheetPath, m_cacheFolder);
    QVERIFY(sheet.IsCached());
    // The changed sheet gets a second file beside the first, so the cache key is not the path and
    // size alone.
    QCOMPARE(CacheFiles(m_cacheFolder).size(), 2);
    const QRect rect(0, 0, 600, 300);
    const QString difference = CompareWithWholeSheet(sheet.Copy(rect), QPixmap(m_sheetPath), rect);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSkinSheet::damagedCacheIsRebuilt_data() {
    // The file header is 64 bytes. 64 + 1000 keeps the header and a fraction of the pixels.
    QTest::addColumn<int>("keptBytes"); // of the cache file; -1: its header overwritten
    QTest::newRow("cut short") << 64 + 1000;
    QTest::newRow("header only") << 64;
    QTest::newRow("empty") << 0;
    QTest::newRow("header overwritten") << -1;
}

void TestSkinSheet::damagedCacheIsRebuilt() {
    QFETCH(int, keptBytes);
    {
        // The first sheet is destroyed before its cache file is altered.
        SkinSheet sheet;
        sheet.Load(m_sheetPath, m_cacheFolder);
    }
    const QString cacheFile = QDir(m_cacheFolder).filePath(CacheFiles(m_cacheFolder).first());
    QFile file(cacheFile);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Overwrites the 64 header bytes while keeping the file length, so only the header can reveal
    // the damage.
    if (keptBytes < 0)
        file.write(QByteArray(64, 'x'));
    else
        QVERIFY(file.resize(keptBytes));
    file.close();

    SkinSheet sheet;
    sheet.Load(m_sheetPath, m_cacheFolder);
    QVERIFY(sheet.IsCached());
    // A rebuilt file is the 64-byte header plus 4 bytes per pixel: 64 + 600 * 300 * 4 = 720064
    // bytes.
    QCOMPARE(QFileInfo(cacheFile).size(), 64 + 600 * 300 * 4);
    const QRect rect(300, 100, 300, 200);
    const QString difference = CompareWithWholeSheet(sheet.Copy(rect), QPixmap(m_sheetPath), rect);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSkinSheet::cacheIsTheUsersAlone_data() {
    QTest::addColumn<bool>("parentThere"); // the cache's top folder there before, open to everyone

    QTest::newRow("every folder made") << false;
    QTest::newRow("top folder there, open to everyone") << true;
}

// Whatever the umask, the folders made for the cache and the cache file are the user's alone; a folder that was
// there keeps its mode.
void TestSkinSheet::cacheIsTheUsersAlone() {
    QFETCH(bool, parentThere);
    const QString top = m_dir.filePath("xdg-cache");
    QDir(top).removeRecursively();
    // The top folder is made world-writable beforehand, to check that the code leaves the mode of
    // an existing folder as it was.
    if (parentThere)
        QVERIFY(QDir().mkpath(top) && FileModes::Set(top, 0777));
    const QString folder = top + "/Tavik/Mendra/Skin";
    {
        // With umask 0 nothing is masked off, so modes 0700 and 0600 must come from the code that
        // creates the folders and the file.
        FileModes::Umask umask(0);
        SkinSheet sheet;
        sheet.Load(m_sheetPath, folder);
        QVERIFY(sheet.IsCached());
    }
    QCOMPARE(CacheFiles(folder).size(), 1);
    const QString file = folder + "/" + CacheFiles(folder).first();
    QStringList modes;
    for (const QString& path : {top + "/Tavik", top + "/Tavik/Mendra", folder, file})
        modes.append(path + " " + QString::number(FileModes::Of(path), 8));
    QCOMPARE(modes, QStringList({top + "/Tavik 700", top + "/Tavik/Mendra 700", folder + " 700", file + " 600"}));
    // The top folder is 0777 only if it was there already. Otherwise it was made by the load and
    // must be 0700.
    QCOMPARE(FileModes::Of(top), mode_t(parentThere ? 0777 : 0700));
}

void TestSkinSheet::cacheOthersCouldWriteIsRebuilt_data() {
    QTest::addColumn<QString>("planted");

    QTest::newRow("others may write it") << "open";
    QTest::newRow("another account's") << "other account";
    QTest::newRow("with a second name") << "second name";
    QTest::newRow("a link to a file elsewhere") << "link";
    QTest::newRow("a FIFO") << "fifo";
}

// A cache file whose pixels another account could have written is not drawn: the sheet is decoded again and
// its cache file made anew, the user's alone. Where the planted pixels lie elsewhere, they stay as they were.
void TestSkinSheet::cacheOthersCouldWriteIsRebuilt() {
    QFETCH(QString, planted);
    // The ownership change below needs root, so that row is skipped for other users.
    if (planted == "other account" && ::geteuid() != 0)
        QSKIP("giving a file to another account needs root");
    {
        SkinSheet sheet;
        sheet.Load(m_sheetPath, m_cacheFolder);
    }
    const QString cacheFile = QDir(m_cacheFolder).filePath(CacheFiles(m_cacheFolder).first());
    const QByteArray cacheName = QFile::encodeName(cacheFile);
    // A whole cache file, its header right, its pixels others than the sheet's.
    QByteArray plantedBytes = SkinFixture::ReadFile(cacheFile);
    // Everything after the 64-byte header is replaced by one repeated byte of the same length, so
    // the header stays valid and only the pixels are wrong.
    plantedBytes.replace(64, plantedBytes.size() - 64, QByteArray(plantedBytes.size() - 64, '\x5a'));
    const QString elsewhere = m_dir.filePath("elsewhere.sheet");
    QFile::remove(elsewhere);
    // The link and FIFO rows replace the directory entry itself. The other rows rewrite the
    // regular file in place.
    if (planted == "link" || planted == "fifo") {
        QVERIFY(QFile::remove(cacheFile));
        if (planted == "fifo") {
            QCOMPARE(::mkfifo(cacheName.constData(), 0666), 0);
        } else {
            SkinFixture::WriteFile(elsewhere, plantedBytes);
            // On Unix QFile::link makes a symbolic link, so the cache path points at a file
            // outside the cache folder.
            QVERIFY(QFile::link(elsewhere, cacheFile));
        }
    } else {
        SkinFixture::WriteFile(cacheFile, plantedBytes);
        if (planted == "open")
            QVERIFY(FileModes::Set(cacheFile, 0666));
        else if (planted == "other account")
            QCOMPARE(::chown(cacheName.constData(), 65534, 65534), 0);
        else
            QCOMPARE(::link(cacheName.constData(), QFile::encodeName(elsewhere).constData()), 0);
    }

    SkinSheet sheet;
    sheet.Load(m_sheetPath, m_cacheFolder);
    QVERIFY(sheet.IsCached());
    const QRect rect(0, 0, 600, 300);
    const QString difference = CompareWithWholeSheet(sheet.Copy(rect), QPixmap(m_sheetPath), rect);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    struct stat status;
    // lstat, unlike stat, describes the entry itself, so a symbolic link left at the cache path
    // would fail the S_ISREG check instead of reporting its target.
    QCOMPARE(::lstat(cacheName.constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(status.st_uid, ::geteuid());
    // One link and mode 0600 show that a new file replaced the planted one. The hard-linked
    // planted file would otherwise still have 2 links.
    QCOMPARE(status.st_nlink, nlink_t(1));
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
    if (planted == "link" || planted == "second name")
        QCOMPARE(SkinFixture::ReadFile(elsewhere), plantedBytes);
}

void TestSkinSheet::unwritableCacheFolderKeepsTheSheetInMemory() {
    // A file where the folder should be: nothing can be written there, whoever runs the test.
    const QString blocked = m_dir.filePath("blocked");
    SkinFixture::WriteFile(blocked, "not a folder");
    SkinSheet sheet;
    // The cache folder would lie under a regular file, so creating it fails even when the test
    // runs as root.
    sheet.Load(m_sheetPath, blocked + "/skin");
    QVERIFY(!sheet.IsCached());
    const QRect rect(250, 0, 300, 300);
    const QString difference = CompareWithWholeSheet(sheet.Copy(rect), QPixmap(m_sheetPath), rect);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSkinSheet::oldCacheFilesAreRemoved() {
    SkinSheet sheet;
    // Each seed gives different pixels and so a new cache file: kKeptCacheFiles + 2 loads leave
    // more files than are kept.
    for (int seed = 0; seed < SkinSheet::kKeptCacheFiles + 2; ++seed) {
        QVERIFY(PatternSheet(seed).save(m_sheetPath));
        sheet.Load(m_sheetPath, m_cacheFolder);
        QVERIFY(sheet.IsCached());
    }
    // Exactly kKeptCacheFiles files remain, and the following check confirms that the file of the
    // current sheet is among them.
    QCOMPARE(CacheFiles(m_cacheFolder).size(), SkinSheet::kKeptCacheFiles);
    // The sheet in use keeps its file.
    const QRect rect(0, 0, 600, 300);
    QVERIFY(CompareWithWholeSheet(sheet.Copy(rect), QPixmap(m_sheetPath), rect).isEmpty());
}

void TestSkinSheet::missingSheetIsNull() {
    // A missing sheet is tried both with a cache folder and without one.
    for (const QString& cache : {m_cacheFolder, QString()}) {
        SkinSheet sheet;
        sheet.Load(m_dir.filePath("nothing.png"), cache);
        QVERIFY(sheet.isNull());
        QVERIFY(sheet.Copy(QRect(0, 0, 10, 10)).isNull());
    }
    // A failed load leaves no cache file behind.
    QVERIFY(CacheFiles(m_cacheFolder).isEmpty());
}

void TestSkinSheet::skinManagerCutsTheSameThroughTheCache() {
    const QString root = m_dir.filePath("skin");
    SkinFixture::WriteSkin(root, {"Style1"});
    const auto pictures = [&root](const QString& cacheFolder) {
        // Release before each run gives a fresh singleton, so the second run does not reuse
        // pictures already cut in the first.
        SkinManager::Release();
        SkinManager* skin = SkinManager::Instance();
        skin->SetSheetCacheFolder(cacheFolder);
        skin->Init(0, {"Style1"}, SkinLogoKey{}, root);
        // The same screen width in both runs means the cache folder is the only thing that differs
        // between them.
        SetSkinScaleForScreenWidth(3840);
        skin->ChangePart("Common");
        QMap<int, QPixmap> states;
        skin->GetStatePixmaps(&states, "btn", true);
        QList<QImage> images{skin->GetPagePixmap("two").toImage()};
        for (const QPixmap& state : qAsConst(states))
            images.append(state.toImage());
        return images;
    };
    const QList<QImage> direct = pictures(QString());
    const QList<QImage> cached = pictures(m_cacheFolder);
    QVERIFY(SkinManager::Instance()->GetSpriteSheet().IsCached());
    // One page picture plus the state pictures of "btn" make 6 images.
    QCOMPARE(cached.size(), 6);
    QCOMPARE(cached, direct);
    // Released so that no later code finds this test's singleton.
    SkinManager::Release();
}

int main(int argc, char* argv[]) {
    // QPixmap needs a QApplication, so this main is written out rather than taken from a GUI-less
    // test macro.
    QApplication application(argc, argv);
    TestSkinSheet test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skinsheet.moc"
