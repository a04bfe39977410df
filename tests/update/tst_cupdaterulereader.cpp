/*
 * Checks CUpdateRuleReader::ReadRules against rules documents written into a temporary folder,
 * comparing two results: the PatchFileInfo entries it appends to a list and the lines it writes to
 * the log named by the RuleContext. initTestCase builds the fixture program folder once, with
 * links, a FIFO, a listening socket and, when allowed, a device node; each reader test then writes
 * its own rules file, runs a fresh reader, and compares what it produced. The helpers in the
 * anonymous namespace compose rules XML and the expected list entries and log lines, in which
 * "{dir}" and "{rules}" are swapped for real paths only when results are compared. Other tests
 * bound memory and bytes read while hostile documents are parsed, and CompareVersionFields is
 * checked on its own.
 */
#include "CUpdateRuleReader.h"

#include "app/XmlLimits.h"
#include "platform/FileVersion.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "ResidentMemory.h"

// Rules files against a fixture program folder: which files end up in the patch list, in which order and
// with which values, and the exact lines of "update.log" (time stamps aside).
//
//   Old.bin       version block 1.2.3.4
//   New.bin       version block 3.0.0.0
//   Plain.dat     "hello\n", no version block
//   sub/Deep.bin  version block 2.0.0.0
//   InLink        -> sub (inside the folder)
//   OutLink       -> a folder outside
//   FileOut       -> a file outside
//   Dangling      -> a missing file outside
//   Gone.bin      does not exist
//   Pipe          a FIFO that nobody writes
//   PipeLink      -> Pipe
//   Socket        a Unix socket that listens
//   Null          a character device (1, 3), when the test runs as root
class TestCUpdateRuleReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rules_data();
    void rules();
    void listIsAppendedTo();
    void documentTypeRefused_data();
    void documentTypeRefused();
    void eachFileReadOnce_data();
    void eachFileReadOnce();
    void rulesFileNameEscaped();
    void compareVersionFields_data();
    void compareVersionFields();

private:
    // Builds the context each reader runs under; its brand, product name and version are the ones
    // Product() writes, so by default exactly that patch matches.
    RuleContext Context() const;
    void WriteFile(const QString& path, const QByteArray& content);

    // Holds the program folder, the outside folder, the log folder and every rules file the tests
    // write.
    QTemporaryDir m_root;
    // The lines of update.log without their time stamps.
    QStringList LogLines(const QString& path);

    QString m_program; // the fixture program folder, ending with "/"
    // A sibling of the program folder, the target of OutLink, FileOut and Dangling, so paths
    // through those links resolve outside m_program.
    QString m_outside;
    // The listening socket bound at m_program + "Socket"; -1 until initTestCase creates it, and
    // kept open until cleanupTestCase.
    int m_socket = -1;
    // True only when mknod succeeded; rules() skips any row that names Null otherwise.
    bool m_device = false;
};

namespace {

// Compared with the digest the reader computes; the row with the digest in capitals shows only
// this lower-case spelling matches.
const QByteArray kPlainMd5 = "b1946ac92492d2347c6235b4d2611184"; // of "hello\n"

QByteArray Block(const QByteArray& version) {
    return "\x7f"
           "ELF padding" +
           platform::versionBlockMarker() + version + '\0' + "more bytes";
}

// Wraps a platform element's body in a root <update>; rootAttributes is pasted straight after the
// root's name and so needs its own leading space, e.g. Document(x, " switch=\"Off\"") gives
// <update switch="Off"><linux>x</linux></update>.
QString Document(const QString& platformBody, const QString& rootAttributes = QString(),
                 const QString& platformName = QStringLiteral("linux")) {
    return QStringLiteral("<?xml version=\"1.0\"?><update%1><%3>%2</%3></update>")
        .arg(rootAttributes, platformBody, platformName);
}

// The rules with every element in the server's namespace, under the prefix prefix.
QString Namespaced(const QString& rules, const QString& prefix = QStringLiteral("u")) {
    // Unlike Product, the product name here has capitals and the patch has no switch or private
    // attribute; the prefix is declared on the root, so each prefixed element resolves to that one
    // namespace.
    return QStringLiteral("<%1:update xmlns:%1=\"urn:tavik:update\"><%1:linux><%1:Tavik>"
                          "<%1:Patch product=\"Tavik Mendra\" version=\"1.0.0.1\">%2</%1:Patch></%1:Tavik></%1:linux>"
                          "</%1:update>")
        .arg(prefix, rules);
}

// Writes a brand element holding one product patch; like Document's, attributes needs a leading
// space. The product name is in lower case while the context's RegName is not, so every row built
// with it relies on a product match that ignores case.
QString Product(const QString& rules, const QString& attributes = QString(),
                const QString& version = QStringLiteral("1.0.0.1"), const QString& brand = QStringLiteral("Tavik")) {
    return QStringLiteral("<%4><Patch product=\"tavik mendra\" version=\"%3\"%2>%1</Patch></%4>")
        .arg(rules, attributes, version, brand);
}

// The shared patch; the rows expect its rules to be used only when the product patch is not
// private, or for a single rule that stands for one of them.
QString Common(const QString& rules) {
    return QStringLiteral("<Patch product=\"Common\">%1</Patch>").arg(rules);
}

// One file rule: path, then attributes such as version="1.2" or MD5="...".
QString Rule(const QString& path, const QString& attributes, const QString& url = QStringLiteral("http://u/f")) {
    return QStringLiteral("<File path=\"%1\" %2 url=\"%3\"/>").arg(path, attributes, url);
}

// Flattens a list entry to type|value|path|url so a whole PatchFileList compares as one
// QStringList and a failing comparison shows the field that differs; this stays unambiguous only
// while no field holds a '|'.
QString Listed(const QString& type, const QString& value, const QString& path, const QString& url = "http://u/f") {
    return QStringList{type, value, path, url}.join(QLatin1Char('|'));
}

// These builders spell the exact log lines the reader is expected to write, each with its
// bracketed tag and without the time stamp that LogLines strips.
QString NotFound(const QString& path) {
    return QStringLiteral("[Info]\"%1\" not found, add to update list.").arg(path);
}

QString Conform(const QString& path) {
    return QStringLiteral("[Info]\"%1\" conform to the update rules, add to update list.").arg(path);
}

QString Backslash(const QString& path) {
    return QStringLiteral("[Waring]\"%1\" holds a backslash, rule refused.").arg(path);
}

QString Outside(const QString& path) {
    return QStringLiteral("[Waring]\"%1\" lies outside the program folder, rule refused.").arg(path);
}

// kind is the article and noun the reader writes, such as "a FIFO", "a socket", "a folder" or "a
// character device".
QString NotRegular(const QString& path, const QString& kind) {
    return QStringLiteral("[Waring]\"%1\" is %2, not a regular file, rule refused.").arg(path, kind);
}

// Leaves "{rules}" in the text for the caller to replace with the (escaped) rules path; why is the
// reader's reason without its final full stop, which is added here.
QString NotRead(const QString& why) {
    return QStringLiteral("[Waring]Update rules \"{rules}\" not read: %1.").arg(why);
}

// The bytes this process has read through read() and its kind so far (/proc/self/io).
qint64 BytesRead() {
    // Without /proc the function gives -1 instead of a count.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // The matching line reads like "rchar: 12345"; mid(6) drops the six characters of the label
    // before the number is parsed. rchar counts bytes handed out by read-like calls whether or not
    // they came from disk, so a reread from the page cache still counts.
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

// Creates missing parent folders first, so paths such as sub/Deep.bin need no separate mkdir;
// WriteOnly truncates an existing file, and the QFile closes it on leaving scope.
void TestCUpdateRuleReader::WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestCUpdateRuleReader::initTestCase() {
    QVERIFY(m_root.isValid());
    // Resolving any link in the temporary root keeps m_program link-free, so paths the reader
    // resolves still begin with it and the expected path text matches.
    const QString root = QFileInfo(m_root.path()).canonicalFilePath();
    m_program = root + "/program/";
    m_outside = root + "/outside";
    WriteFile(m_program + "Old.bin", Block("1.2.3.4"));
    WriteFile(m_program + "New.bin", Block("3.0.0.0"));
    WriteFile(m_program + "Plain.dat", "hello\n");
    WriteFile(m_program + "sub/Deep.bin", Block("2.0.0.0"));
    WriteFile(m_outside + "/secret", "not the program's");
    // Link targets given as relative names resolve against the link's own folder: InLink points at
    // program/sub.
    QVERIFY(QFile::link("sub", m_program + "InLink"));
    QVERIFY(QFile::link(m_outside, m_program + "OutLink"));
    QVERIFY(QFile::link(m_outside + "/secret", m_program + "FileOut"));
    // The target of Dangling is never created.
    QVERIFY(QFile::link(m_outside + "/nothing", m_program + "Dangling"));
    // Nothing ever opens the FIFO for writing, so opening it for reading would block without end.
    QCOMPARE(::mkfifo(QFile::encodeName(m_program + "Pipe").constData(), 0600), 0);
    // Another relative target: PipeLink points at the FIFO next to it.
    QVERIFY(QFile::link("Pipe", m_program + "PipeLink"));
    m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(m_program + "Socket");
    // sun_path has a fixed size and needs room for the terminating NUL, hence the strict
    // less-than; a longer temporary path fails here instead of being cut short.
    QVERIFY(socketPath.size() < int(sizeof(address.sun_path)));
    qstrcpy(address.sun_path, socketPath.constData());
    // bind creates the socket file inside the program folder; listen makes it a live endpoint for
    // as long as the descriptor stays open.
    QCOMPARE(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    QCOMPARE(::listen(m_socket, 1), 0);
    // Making a character device takes privileges; a failure is recorded rather than failing the
    // test, and the rows that name Null are skipped.
    m_device = ::mknod(QFile::encodeName(m_program + "Null").constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

void TestCUpdateRuleReader::cleanupTestCase() {
    // Only the descriptor is closed, and only when socket() had returned one.
    if (m_socket >= 0)
        ::close(m_socket);
}

QStringList TestCUpdateRuleReader::LogLines(const QString& path) {
    QFile file(path);
    QStringList lines;
    // A missing log gives an empty list, which is what rows expecting no log lines compare
    // against.
    if (file.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The stamp closes each line after a space, with two spaces between date and time, one or two
    // digits in each field and four in the year.
    const QRegularExpression stamp(" <date time=\\d{1,2}-\\d{1,2}-\\d{4}  \\d{1,2}:\\d{1,2}:\\d{1,2}>$");
    for (QString& line : lines) {
        // One line without a stamp turns the whole result into a single marked line, so the
        // comparison fails and shows which line it was.
        if (!stamp.match(line).hasMatch())
            return {"<no time stamp> " + line};
        // Only the matched stamp is removed, since the pattern is anchored to the line's end.
        line.remove(stamp);
    }
    return lines;
}

RuleContext TestCUpdateRuleReader::Context() const {
    RuleContext context;
    context.Brand = "Tavik";
    context.RegName = "Tavik Mendra";
    context.Version = "1.0.0.1";
    // The log sits in a subfolder of m_root; the tests create that folder themselves before each
    // read.
    context.LogPath = m_root.filePath("log/update.log");
    context.ProgramDir = m_program;
    return context;
}

void TestCUpdateRuleReader::rules_data() {
    QTest::addColumn<QString>("rules");      // "{dir}" stands for the program folder
    QTest::addColumn<QStringList>("listed"); // type|value|path|url
    QTest::addColumn<QStringList>("log");    // without the time stamps

    // Expectations keep the placeholder as text; rules() swaps it for m_program after fetching the
    // row.
    const QString dir = "{dir}";
    const QString md5 = "MD5=\"" + kPlainMd5 + "\"";

    // A missing file is listed under an MD5 rule too, with the rule's digest as its value, since
    // there is nothing to compare.
    QTest::newRow("missing file, even with an MD5")
        << Document(Product(Rule("%APPPATH%/Gone.bin", md5))) << QStringList{Listed("MD5", kPlainMd5, dir + "Gone.bin")}
        << QStringList{NotFound(dir + "Gone.bin")};
    QTest::newRow("older version block") << Document(Product(Rule("%APPPATH%/Old.bin", "version=\"1.2.3.5\"")))
                                         << QStringList{Listed("Version", "1.2.3.5", dir + "Old.bin")}
                                         << QStringList{Conform(dir + "Old.bin")};
    QTest::newRow("equal version block") << Document(Product(Rule("%APPPATH%/Old.bin", "version=\"1.2.3.4\"")))
                                         << QStringList() << QStringList();
    QTest::newRow("rule equal as far as it goes")
        << Document(Product(Rule("%APPPATH%/Old.bin", "version=\"1.2\""))) << QStringList() << QStringList();
    QTest::newRow("newer version block") << Document(Product(Rule("%APPPATH%/New.bin", "version=\"2.9.9.9\"")))
                                         << QStringList() << QStringList();
    // A file with no version block is listed under any version rule.
    QTest::newRow("no version block") << Document(Product(Rule("%APPPATH%/Plain.dat", "version=\"1.0\"")))
                                      << QStringList{Listed("Version", "1.0", dir + "Plain.dat")}
                                      << QStringList{Conform(dir + "Plain.dat")};
    QTest::newRow("version wins over MD5")
        << Document(Product(Rule("%APPPATH%/Old.bin", "version=\"1.2.3.4\" MD5=\"0\""))) << QStringList()
        << QStringList();
    QTest::newRow("MD5 equal") << Document(Product(Rule("%APPPATH%/Plain.dat", md5))) << QStringList() << QStringList();
    QTest::newRow("MD5 different") << Document(Product(
                                          Rule("%APPPATH%/Plain.dat", "MD5=\"00000000000000000000000000000000\"")))
                                   << QStringList{Listed("MD5", "00000000000000000000000000000000", dir + "Plain.dat")}
                                   << QStringList{Conform(dir + "Plain.dat")};
    // The digest in capitals is taken as different, so the file is listed and the rule's value is
    // kept as written.
    QTest::newRow("MD5 in capitals never matches")
        << Document(Product(Rule("%APPPATH%/Plain.dat", "MD5=\"" + kPlainMd5.toUpper() + "\"")))
        << QStringList{Listed("MD5", kPlainMd5.toUpper(), dir + "Plain.dat")}
        << QStringList{Conform(dir + "Plain.dat")};
    // An empty version and no MD5 give nothing to check, so nothing is listed or logged even for a
    // missing file.
    QTest::newRow("neither version nor MD5")
        << Document(Product(Rule("%APPPATH%/Gone.bin", "version=\"\""))) << QStringList() << QStringList();
    // The element's name is not looked at: an <Other> element counts as a rule just as <File>
    // does, and rules keep their document order.
    QTest::newRow("rules in document order, any element name")
        << Document(Product(Rule("%APPPATH%/Gone.bin", "version=\"1\"", "http://u/1") +
                            "<Other path=\"%APPPATH%/sub/Deep.bin\" version=\"2.0.0.1\" url=\"http://u/2\"/>"))
        << QStringList{Listed("Version", "1", dir + "Gone.bin", "http://u/1"),
                       Listed("Version", "2.0.0.1", dir + "sub/Deep.bin", "http://u/2")}
        << QStringList{NotFound(dir + "Gone.bin"), Conform(dir + "sub/Deep.bin")};
    QTest::newRow("a rule without url keeps it empty")
        << Document(Product("<File path=\"%APPPATH%/Gone.bin\" version=\"1\"/>"))
        << QStringList{Listed("Version", "1", dir + "Gone.bin", "")} << QStringList{NotFound(dir + "Gone.bin")};

    // Common and private rules.
    const QString common = Common(Rule("%APPPATH%/Old.bin", "version=\"9\"", "http://c/old") +
                                  Rule("%APPPATH%/Gone.bin", "version=\"1\"", "http://c/gone"));
    // With private="False" the product's own rule for Plain.dat is dropped and the common rules
    // are listed in the common patch's order; the spellings False, false, no and 0 in these rows
    // all mean not private.
    QTest::newRow("not private: the common rules, the product's own ignored")
        << Document(common + Product(Rule("%APPPATH%/Plain.dat", "version=\"5\""), " private=\"False\""))
        << QStringList{Listed("Version", "9", dir + "Old.bin", "http://c/old"),
                       Listed("Version", "1", dir + "Gone.bin", "http://c/gone")}
        << QStringList{Conform(dir + "Old.bin"), NotFound(dir + "Gone.bin")};
    QTest::newRow("private by default: the product's own, common ignored")
        << Document(common + Product(Rule("%APPPATH%/Plain.dat", "version=\"5\"")))
        << QStringList{Listed("Version", "5", dir + "Plain.dat")} << QStringList{Conform(dir + "Plain.dat")};
    // A rule with private false inside a private patch stands for the common rule of the same
    // path: the common rule's version 9 and url are listed, not its own 0. The common patch may
    // come after the product patch in the document.
    QTest::newRow("private rule standing for the common one")
        << Document(Product("<File path=\"%APPPATH%/Old.bin\" private=\"false\" version=\"0\"/>") + common)
        << QStringList{Listed("Version", "9", dir + "Old.bin", "http://c/old")}
        << QStringList{Conform(dir + "Old.bin")};
    // No common rule names New.bin, so the standing rule adds nothing, and the common rules it
    // does not name are not listed either.
    QTest::newRow("standing for a common rule that is not there")
        << Document(common + Product("<File path=\"%APPPATH%/New.bin\" private=\"no\" version=\"9\"/>"))
        << QStringList() << QStringList();
    // old.bin does not find the common rule for Old.bin: the lookup of a common path keeps letter
    // case.
    QTest::newRow("common path matched exactly")
        << Document(common + Product("<File path=\"%APPPATH%/old.bin\" private=\"no\" version=\"9\"/>"))
        << QStringList() << QStringList();
    // A non-private patch with no common patch in the document lists nothing and logs nothing.
    QTest::newRow("not private without a common patch")
        << Document(Product(Rule("%APPPATH%/Gone.bin", "version=\"1\""), " private=\"0\"")) << QStringList()
        << QStringList();

    // Which product patch applies.
    const QString gone = Rule("%APPPATH%/Gone.bin", "version=\"1\"");
    const QStringList goneListed{Listed("Version", "1", dir + "Gone.bin")};
    const QStringList goneLog{NotFound(dir + "Gone.bin")};
    // Element names and the product name match in any letter case; the root's Switch="x" leaves
    // the rules on, since only off turns them off at the root.
    QTest::newRow("names in other letter cases")
        << "<UPDATE Switch=\"x\"><Linux><TAVIK><PATCH product=\"TAVIK MENDRA\" version=\"1.0.0.1\">" + gone +
               "</PATCH></TAVIK></Linux></UPDATE>"
        << goneListed << goneLog;
    QTest::newRow("switched off at the root")
        << Document(Product(gone), " switch=\"Off\"") << QStringList() << QStringList();
    QTest::newRow("switched on at the root") << Document(Product(gone), " switch=\"ON\"") << goneListed << goneLog;
    // A product patch's switch, by contrast, must be absent or on: off and yes both turn the patch
    // off.
    QTest::newRow("product switched off")
        << Document(Product(gone, " switch=\"off\"")) << QStringList() << QStringList();
    QTest::newRow("product switch other than on")
        << Document(Product(gone, " switch=\"yes\"")) << QStringList() << QStringList();
    QTest::newRow("other brand") << Document(Product(gone, QString(), "1.0.0.1", "Other")) << QStringList()
                                 << QStringList();
    QTest::newRow("other version, matched as text")
        << Document(Product(gone, QString(), "1.0.0.1.0")) << QStringList() << QStringList();
    QTest::newRow("other platform element")
        << Document(Product(gone), QString(), "windows") << QStringList() << QStringList();
    // The first patch matching brand, product and version is taken even though it is switched off;
    // the later patch for the same product is not looked at.
    QTest::newRow("first matching product patch only")
        << Document(Product(gone, " switch=\"off\"") + Product(Rule("%APPPATH%/Plain.dat", "version=\"5\"")))
        << QStringList() << QStringList();
    // A root element other than update gives no rules at all.
    QTest::newRow("other root") << "<rules><linux>" + Product(gone) + "</linux></rules>" << QStringList()
                                << QStringList();

    // Names as the server may write them: in a namespace of its own, as in its update replies. Local names count,
    // whatever the prefix, as the DOM's parser took them with namespaces processed.
    QTest::newRow("a declared prefix on the root, the platform and the patch")
        << Namespaced(gone) << goneListed << goneLog;
    // Prefixed attributes are found by their local names as well.
    QTest::newRow("prefixed attributes")
        << Namespaced("<u:File u:path=\"%APPPATH%/Gone.bin\" u:version=\"1\" u:url=\"http://u/f\"/>") << goneListed
        << goneLog;
    QTest::newRow("a default namespace") << "<update xmlns=\"urn:tavik:update\"><linux>" + Product(gone) +
                                                "</linux></update>"
                                         << goneListed << goneLog;
    // A prefix declared nowhere stands for no namespace, and hides no local name either.
    QTest::newRow("an undeclared prefix on an element the reader does not use")
        << Document("<x:Note x:by=\"build\">made today</x:Note>" + Product(gone)) << goneListed << goneLog;
    // An undeclared prefix on the platform element still matches it as linux.
    QTest::newRow("an undeclared prefix on the platform")
        << "<update><x:linux>" + Product(gone) + "</x:linux></update>" << goneListed << goneLog;
    // The local name still decides inside the namespace: u:rules is not a root the reader takes,
    // nor u:windows a platform.
    QTest::newRow("another root in the namespace")
        << Namespaced(gone).replace("u:update", "u:rules") << QStringList() << QStringList();
    QTest::newRow("another platform in the namespace")
        << Namespaced(gone).replace("u:linux", "u:windows") << QStringList() << QStringList();

    // Paths that would leave the program folder, for a launcher with administrator rights.
    const QString parent = QStringLiteral("{dir}../outside/secret");
    // A rule path must begin with %APPPATH% and stay inside the program folder; a refused rule
    // logs its path and adds nothing to the list.
    QTest::newRow("absolute path") << Document(Product(Rule("/etc/passwd", "version=\"1\""))) << QStringList()
                                   << QStringList{Outside("/etc/passwd")};
    // The placeholder is replaced wherever it stands, yet the path is refused since it does not
    // start with it; the log shows /tmp/ followed by the program folder.
    QTest::newRow("placeholder not first") << Document(Product(Rule("/tmp/%APPPATH%/Gone.bin", "version=\"1\"")))
                                           << QStringList() << QStringList{Outside("/tmp/" + dir + "Gone.bin")};
    QTest::newRow("relative path without the placeholder")
        << Document(Product(Rule("Gone.bin", "version=\"1\""))) << QStringList() << QStringList{Outside("Gone.bin")};
    // The logged path keeps the .. step as written, not resolved.
    QTest::newRow(".. step out") << Document(Product(Rule("%APPPATH%/../outside/secret", "version=\"1\"")))
                                 << QStringList() << QStringList{Outside(parent)};
    // Any .. step is refused, even one that would come back inside the folder.
    QTest::newRow(".. step that stays inside") << Document(Product(Rule("%APPPATH%/sub/../Gone.bin", "version=\"1\"")))
                                               << QStringList() << QStringList{Outside(dir + "sub/../Gone.bin")};
    QTest::newRow("linked folder out") << Document(Product(Rule("%APPPATH%/OutLink/secret", "version=\"1\"")))
                                       << QStringList() << QStringList{Outside(dir + "OutLink/secret")};
    // A file that does not exist is still judged by the folder it would land in, here one that
    // lies outside through OutLink.
    QTest::newRow("linked folder out, missing file")
        << Document(Product(Rule("%APPPATH%/OutLink/new/file", "version=\"1\""))) << QStringList()
        << QStringList{Outside(dir + "OutLink/new/file")};
    QTest::newRow("linked file out") << Document(Product(Rule("%APPPATH%/FileOut", "version=\"1\""))) << QStringList()
                                     << QStringList{Outside(dir + "FileOut")};
    // Dangling points outside, at a missing file; it is refused as outside rather than reported as
    // not found.
    QTest::newRow("dangling link") << Document(Product(Rule("%APPPATH%/Dangling", "version=\"1\""))) << QStringList()
                                   << QStringList{Outside(dir + "Dangling")};
    // The program folder itself is not taken as a file inside it.
    QTest::newRow("the folder itself") << Document(Product(Rule("%APPPATH%/.", "version=\"1\""))) << QStringList()
                                       << QStringList{Outside(dir + ".")};
    // A launcher reading backslashes as separators must never see one.
    QTest::newRow("backslash after the placeholder") << Document(Product(Rule("%APPPATH%\\Gone.bin", "version=\"1\"")))
                                                     << QStringList() << QStringList{Backslash("%APPPATH%\\Gone.bin")};
    // The log shows the rule's path raw, placeholder not replaced, so the backslash check comes
    // before the placeholder is replaced.
    QTest::newRow("backslashes further on")
        << Document(Product(Rule("%APPPATH%/..\\..\\..\\etc\\cron.d\\x", "version=\"1\""))) << QStringList()
        << QStringList{Backslash("%APPPATH%/..\\..\\..\\etc\\cron.d\\x")};
    QTest::newRow("backslash in a file name") << Document(Product(Rule("%APPPATH%/sub/a\\b", "version=\"1\"")))
                                              << QStringList() << QStringList{Backslash("%APPPATH%/sub/a\\b")};
    // A link whose target stays inside is followed, and the file is listed under the path as the
    // rule wrote it, not the resolved one.
    QTest::newRow("linked folder inside") << Document(Product(Rule("%APPPATH%/InLink/Deep.bin", "version=\"2.1\"")))
                                          << QStringList{Listed("Version", "2.1", dir + "InLink/Deep.bin")}
                                          << QStringList{Conform(dir + "InLink/Deep.bin")};
    // A refused rule stops only itself: the rule after it is still read, listed and logged.
    QTest::newRow("refused rule, the next one still read")
        << Document(Product(Rule("/etc/passwd", "version=\"1\"") + gone)) << goneListed
        << QStringList{Outside("/etc/passwd"), NotFound(dir + "Gone.bin")};

    // Nothing but a regular file is opened: a FIFO would hold the check for good, a device might start.
    QTest::newRow("FIFO, by its digest") << Document(Product(Rule("%APPPATH%/Pipe", md5))) << QStringList()
                                         << QStringList{NotRegular(dir + "Pipe", "a FIFO")};
    QTest::newRow("FIFO, by its version") << Document(Product(Rule("%APPPATH%/Pipe", "version=\"1\""))) << QStringList()
                                          << QStringList{NotRegular(dir + "Pipe", "a FIFO")};
    // Following PipeLink reaches the FIFO; the log names the link, not its target.
    QTest::newRow("FIFO through a link inside the folder")
        << Document(Product(Rule("%APPPATH%/PipeLink", md5))) << QStringList()
        << QStringList{NotRegular(dir + "PipeLink", "a FIFO")};
    // After a refused FIFO the next rule is still checked and listed.
    QTest::newRow("FIFO, and a sound rule after it")
        << Document(Product(Rule("%APPPATH%/Pipe", md5) + gone)) << goneListed
        << QStringList{NotRegular(dir + "Pipe", "a FIFO"), NotFound(dir + "Gone.bin")};
    QTest::newRow("socket") << Document(Product(Rule("%APPPATH%/Socket", md5))) << QStringList()
                            << QStringList{NotRegular(dir + "Socket", "a socket")};
    QTest::newRow("folder") << Document(Product(Rule("%APPPATH%/sub", md5))) << QStringList()
                            << QStringList{NotRegular(dir + "sub", "a folder")};
    // A link to a folder inside passes the inside check and is then refused as a folder.
    QTest::newRow("folder through a link") << Document(Product(Rule("%APPPATH%/InLink", "version=\"1\"")))
                                           << QStringList() << QStringList{NotRegular(dir + "InLink", "a folder")};
    // rules() skips this row unless initTestCase could create Null.
    QTest::newRow("device") << Document(Product(Rule("%APPPATH%/Null", md5))) << QStringList()
                            << QStringList{NotRegular(dir + "Null", "a character device")};

    // A path goes into the log as one line of its own, whatever characters the rules put into it.
    QTest::newRow("line end in a path") << Document(Product(Rule("%APPPATH%/a&#10;[Info]forged&#13;", "version=\"1\"")))
                                        << QStringList{Listed("Version", "1", dir + "a\n[Info]forged\r")}
                                        << QStringList{NotFound(dir + "a\\x0a[Info]forged\\x0d")};
    QTest::newRow("tab, delete and other control characters")
        << Document(Product(Rule("%APPPATH%/a&#9;b&#x7f;c&#x85;d", "version=\"1\"")))
        << QStringList{Listed("Version", "1",
                              dir +
                                  "a\tb\x7f"
                                  "c" +
                                  QChar(0x85) + "d")}
        << QStringList{NotFound(dir + "a\\x09b\\x7fc\\u0085d")};
    QTest::newRow("line separators and direction marks")
        << Document(Product(Rule("%APPPATH%/a&#x2028;b&#x2029;c&#x202e;d", "version=\"1\"")))
        << QStringList{Listed("Version", "1",
                              dir + "a" + QChar(0x2028) + "b" + QChar(0x2029) + "c" + QChar(0x202e) + "d")}
        << QStringList{NotFound(dir + "a\\u2028b\\u2029c\\u202ed")};
    // A refused path is escaped the same way in its Outside line.
    QTest::newRow("refused path escaped too") << Document(Product(Rule("/etc/x&#10;y", "version=\"1\"")))
                                              << QStringList() << QStringList{Outside("/etc/x\\x0ay")};
    // Letters beyond ASCII are not escaped: list and log both keep them as written.
    QTest::newRow("letters of any script kept")
        << Document(Product(Rule("%APPPATH%/Größe 文件.bin", "version=\"1\"")))
        << QStringList{Listed("Version", "1", dir + "Größe 文件.bin")} << QStringList{NotFound(dir + "Größe 文件.bin")};

    // A file named by several rules is read once, and each rule still gets its own answer.
    QTest::newRow("one file, two digests")
        << Document(Product(Rule("%APPPATH%/Plain.dat", md5, "http://u/1") +
                            Rule("%APPPATH%/Plain.dat", "MD5=\"00000000000000000000000000000000\"", "http://u/2") +
                            Rule("%APPPATH%/Plain.dat", md5, "http://u/3")))
        << QStringList{Listed("MD5", "00000000000000000000000000000000", dir + "Plain.dat", "http://u/2")}
        << QStringList{Conform(dir + "Plain.dat")};
    QTest::newRow("one file, two versions")
        << Document(Product(Rule("%APPPATH%/Old.bin", "version=\"1.2.3.4\"", "http://u/1") +
                            Rule("%APPPATH%/Old.bin", "version=\"1.3\"", "http://u/2")))
        << QStringList{Listed("Version", "1.3", dir + "Old.bin", "http://u/2")}
        << QStringList{Conform(dir + "Old.bin")};
    // When two common rules name the standing rule's path, the first of them is the one listed.
    QTest::newRow("the first of two common rules of a path")
        << Document(Common(Rule("%APPPATH%/Old.bin", "version=\"9\"", "http://c/first") +
                           Rule("%APPPATH%/Old.bin", "version=\"8\"", "http://c/second")) +
                    Product("<File path=\"%APPPATH%/Old.bin\" private=\"false\"/>"))
        << QStringList{Listed("Version", "9", dir + "Old.bin", "http://c/first")}
        << QStringList{Conform(dir + "Old.bin")};

    // The bounds every XML file is held to.
    QString deep = gone;
    // 70 levels of <n> around the rule, under update, linux, the brand and Patch, pass the depth
    // bound of 64.
    for (int i = 0; i < 70; ++i)
        deep = "<n>" + deep + "</n>";
    // Not even the shallow rule ahead of the deep part is listed: a document past a bound is
    // refused whole.
    QTest::newRow("nested too deep")
        << Document(Product(gone + deep)) << QStringList()
        << QStringList{"[Waring]Update rules \"{rules}\" not read: nested deeper than 64 elements."};
    // The comment alone holds 4 MiB, so the rest of the document takes the file past 4194304
    // bytes.
    QTest::newRow("too large") << Document(Product(gone)) + "<!--" + QString(4 * 1024 * 1024, 'x') + "-->"
                               << QStringList()
                               << QStringList{"[Waring]Update rules \"{rules}\" not read: larger than 4194304 bytes."};
    // The rules' own sixteen nodes (the declaration, five elements, their five attributes and the text of each
    // attribute's value) and as many more as the bound lets them hold, none of them an element the reader looks for.
    const QString filler = QStringLiteral("<n/>");
    // MaxNodes - 16 empty elements bring the total to exactly MaxNodes, which is still read.
    QTest::newRow("exactly at the node bound")
        << Document(Product(gone) + filler.repeated(XmlLimits::MaxNodes - 16)) << goneListed << goneLog;
    // One more element passes the bound by one, and the whole file is refused with the reason from
    // XmlLimits::TooManyNodes().
    QTest::newRow("one node more") << Document(Product(gone) + filler.repeated(XmlLimits::MaxNodes - 15))
                                   << QStringList()
                                   << QStringList{"[Waring]Update rules \"{rules}\" not read: " +
                                                  XmlLimits::TooManyNodes() + "."};
    // The parser's message, with its line number, becomes the reason in the log.
    QTest::newRow("not XML") << "<update><linux>" << QStringList()
                             << QStringList{"[Waring]Update rules \"{rules}\" not read: not well-formed XML (line 1: "
                                            "Premature end of document.)."};
}

void TestCUpdateRuleReader::rules() {
    QFETCH(QString, rules);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, log);
    // The device node exists only if mknod succeeded in initTestCase.
    if (rules.contains("%APPPATH%/Null") && !m_device)
        QSKIP("only root makes a device file");

    const RuleContext context = Context();
    // Removing the log first makes the comparison see this row's lines only.
    QFile::remove(context.LogPath);
    QDir().mkpath(QFileInfo(context.LogPath).absolutePath());
    const QString rulesPath = m_root.filePath("rules.xml");
    WriteFile(rulesPath, rules.toUtf8());

    PatchFileList list;
    {
        // The reader lives in its own scope, so it is destroyed before the list and the log are
        // compared.
        CUpdateRuleReader reader(context);
        reader.ReadRules(list, rulesPath);
    }

    QStringList got;
    for (const PatchFileInfo& info : list)
        got << Listed(info.type, info.value, info.path, info.url);
    // The placeholder is replaced after the fetch, in the expectations only; the list built from
    // the reader already holds real paths.
    listed.replaceInStrings("{dir}", m_program);
    QCOMPARE(got, listed);

    log.replaceInStrings("{dir}", m_program);
    log.replaceInStrings("{rules}", rulesPath);
    QCOMPARE(LogLines(context.LogPath), log);
}

void TestCUpdateRuleReader::listIsAppendedTo() {
    const QString rulesPath = m_root.filePath("append.xml");
    WriteFile(rulesPath, Document(Product(Rule("%APPPATH%/Gone.bin", "version=\"1\""))).toUtf8());
    // A prior entry whose second field is the path; the reader must append after it and leave it
    // first.
    PatchFileList list{{"u0", "p0", "v0", "MD5"}};
    CUpdateRuleReader reader(Context());
    reader.ReadRules(list, rulesPath);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).path, QStringLiteral("p0"));
    QCOMPARE(list.at(1).path, m_program + "Gone.bin");
    // A missing rules file adds nothing.
    reader.ReadRules(list, m_root.filePath("missing.xml"));
    QCOMPARE(list.size(), 2);
}

void TestCUpdateRuleReader::documentTypeRefused_data() {
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QString>("why"); // empty: read; otherwise how the reason starts

    const QString gone = Rule("%APPPATH%/Gone.bin", "version=\"1\"");
    // The body below starts at <update>, without the XML declaration, so each row can put its own
    // prolog in front of it.
    const QByteArray plain = Document(Product(gone)).toUtf8();
    // Each row with the names of the rules plain, and in the server's namespace.
    const QList<QPair<const char*, QByteArray>> bodies{{"plain names", plain.mid(plain.indexOf("<update>"))},
                                                       {"in a namespace", Namespaced(gone).toUtf8()}};
    // Each reference stands for 4000 characters; 50 000 of them in a 150 KB file.
    QByteArray references;
    for (int i = 0; i < 50000; ++i)
        references += "&e;";
    // One entity of 4000 letters; 50 000 references to it would come to 4000 × 50 000 = 200 000
    // 000 characters if expanded.
    const QByteArray entity = "<!ENTITY e \"" + QByteArray(4000, 'e') + "\">";
    const QString doctype = QStringLiteral("holds a document type declaration");
    const QString malformed = QStringLiteral("not well-formed XML");
    // Widens ASCII text to code units of width bytes by zero padding, the character going in the
    // last byte for big-endian and the first for little-endian; '<' at width 2 big-endian becomes
    // 00 3C. Only characters below 0x80 come out right this way.
    auto wide = [](const QByteArray& text, int width, bool bigEndian) {
        QByteArray out;
        for (const char c : text) {
            QByteArray unit(width, '\0');
            unit[bigEndian ? width - 1 : 0] = c;
            out += unit;
        }
        return out;
    };
    for (const auto& [names, body] : bodies) {
        // A structured binding cannot be captured directly before C++20, hence the init-capture of
        // names, which puts the body's label into each row's name.
        const auto row = [names = names](const char* name, const QByteArray& rules, const QString& why) {
            QTest::addRow("%s, %s", name, names) << rules << why;
        };
        const QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE update [" + entity + "]>" +
                                QByteArray(body).replace("Gone.bin", references);
        // The rule's path holds the entity once: read with it, the rule would name a file of 4000 letters.
        const QByteArray expanding = QByteArray(body).replace("Gone.bin", "&e;");
        // A bare declaration with no internal subset is refused as well: its presence alone
        // decides.
        const QByteArray declared = "<!DOCTYPE update>" + body;

        row("entities that expand to 200 million characters", bomb, doctype);
        row("a plain declaration", declared, doctype);
        row("after the XML declaration, a comment and an instruction",
            "<?xml version=\"1.0\"?>\n<!-- rules -->\n<?tool x?>\n" + declared, doctype);
        // XML knows no lower-case doctype, so the parser fails on it and the reason is malformed
        // XML.
        row("in lower case", "<!doctype update>" + body, malformed);
        row("after a UTF-8 byte-order mark", "\xef\xbb\xbf" + declared, doctype);
        row("UTF-16 with a byte-order mark", "\xff\xfe" + wide(declared, 2, false), doctype);
        // No byte-order mark: the encoding must be told from the zero bytes, and the row expects
        // the declaration still found after decoding.
        row("UTF-16, big end first, without one", wide(declared, 2, true), doctype);
        // Read byte by byte, the comment ends and a root element follows; decoded, the two-byte run from ESC $ B to
        // ESC ( B is the comment's text, and the document type comes after it.
        row("ISO-2022-JP, behind a comment that ends in two-byte text",
            "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><!-- \x1b$B--><update/>\x1b(B --><!DOCTYPE update [" +
                entity + "]>" + expanding,
            doctype);
        // Decoded, "+AC0ALQA+-" ends the comment at once; read byte by byte, it ends inside an entity's value.
        row("UTF-7, behind a comment that ends at once",
            "<?xml version=\"1.0\" encoding=\"UTF-7\"?><!--+AC0ALQA+-<!DOCTYPE update [<!ENTITY x \"--><update/>\">" +
                entity + "]>" + expanding,
            doctype);
        // The length argument keeps the leading zero bytes of the mark, which a plain string
        // literal would end at.
        row("UTF-32 with a byte-order mark",
            QByteArray("\0\0\xfe\xff", 4) + wide("<!DOCTYPE update [" + entity + "]>" + expanding, 4, true), doctype);
        row("UTF-32, little end first, without one",
            wide("<?xml version=\"1.0\" encoding=\"UTF-32\"?><!DOCTYPE update [" + entity + "]>" + expanding, 4, false),
            doctype);
        // The body is encoded to IBM037 by QTextCodec behind an ASCII declaration naming that
        // encoding.
        row("EBCDIC after its declaration",
            "<?xml version=\"1.0\" encoding=\"IBM037\"?>" +
                QTextCodec::codecForName("IBM037")->fromUnicode("<!DOCTYPE update [" + entity + "]>" + expanding),
            doctype);
        // Text ahead of the root element is malformed XML, not a reason of its own.
        row("text before the root element", "rules:" + body, malformed);
        // What a sound rules file holds before its root is read as it was.
        row("declaration, comments and instructions",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- <!DOCTYPE x> -->\t<?tool x?>\n" + body, "");
        // A UTF-16 body with a byte-order mark and no declaration is read normally.
        row("UTF-16 without a declaration", "\xff\xfe" + wide(body, 2, false), "");
        // Two-byte text inside a comment hides nothing here, and the rule is read.
        row("ISO-2022-JP with two-byte text in a comment",
            "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><!-- \x1b$BF|K\\\x1b(B -->" + body, "");
    }
}

// A document type declaration could make a file within the size limit gigabytes once parsed: it is refused
// at the parser's first sight of it, after the parser has decoded the file, before any entity is expanded.
void TestCUpdateRuleReader::documentTypeRefused() {
    QFETCH(QByteArray, rules);
    QFETCH(QString, why);
    const RuleContext context = Context();
    QFile::remove(context.LogPath);
    QDir().mkpath(QFileInfo(context.LogPath).absolutePath());
    const QString rulesPath = m_root.filePath("doctype.xml");
    WriteFile(rulesPath, rules);

    // Resetting the peak first makes the difference below count only this read.
    ResidentMemory::ResetPeak();
    const qint64 before = ResidentMemory::PeakMb();
    QElapsedTimer clock;
    clock.start();
    PatchFileList list;
    QString reason;
    bool read = false;
    {
        CUpdateRuleReader reader(context);
        read = reader.ReadRules(list, rulesPath, &reason);
    }
    const qint64 grown = ResidentMemory::PeakMb() - before;
    // Timing and log size are printed for information only; no check rests on them.
    qInfo("%lld ms, peak +%lld MB, %lld bytes of update.log", clock.elapsed(), grown,
          QFileInfo(context.LogPath).size());
    // Expanding the bomb would take some 400 MB as QString text, two bytes a character, so growth
    // under 50 MB shows no expansion took place.
    QVERIFY2(grown < 50, qPrintable(QString::number(grown)));
    // An empty why means the document must be read: one rule listed, logged as not found.
    if (why.isEmpty()) {
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(list.size(), 1);
        QCOMPARE(LogLines(context.LogPath), QStringList{NotFound(m_program + "Gone.bin")});
        return;
    }
    // A refused document: the reason begins with the row's why, nothing is listed, and the one log
    // line carries that same reason.
    QVERIFY2(!read && reason.startsWith(why), qPrintable(reason));
    QVERIFY(list.isEmpty());
    QCOMPARE(LogLines(context.LogPath), QStringList{NotRead(reason).replace("{rules}", rulesPath)});
}

void TestCUpdateRuleReader::eachFileReadOnce_data() {
    QTest::addColumn<QStringList>("paths"); // after %APPPATH%/

    QStringList spellings;
    // i leading "./" steps, from "Big.bin" up to 299 of them in front of it.
    for (int i = 0; i < 300; ++i)
        spellings << QString("./").repeated(i) + "Big.bin";
    QTest::newRow("300 spellings of one path") << spellings;
    // "/Big.bin" after %APPPATH%/ doubles the separator; "sub/../Big.bin" is refused for its ..
    // step, the one path here not listed.
    QTest::newRow("links, a hard link and doubled separators")
        << QStringList{"Big.bin", "BigLink", "BigHard", "/Big.bin", "sub/../Big.bin", "./BigLink", "Big.bin"};
}

// A file is read once per check, by whatever path the rules name it; each rule still gets its own answer.
void TestCUpdateRuleReader::eachFileReadOnce() {
    QFETCH(QStringList, paths);
    // 32 MiB, so a second full read of the file would take the byte count past the bound checked
    // below.
    constexpr qint64 size = 32 * 1024 * 1024;
    QFile big(m_program + "Big.bin");
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(size));
    big.close();
    // Removed first, since link() and ::link fail on an existing name left by the previous row.
    QFile::remove(m_program + "BigLink");
    QFile::remove(m_program + "BigHard");
    QVERIFY(QFile::link("Big.bin", m_program + "BigLink"));
    // The hard link has its own name but the same file behind it, so only the file's identity, not
    // its name, shows the two are one.
    QCOMPARE(::link(QFile::encodeName(m_program + "Big.bin").constData(),
                    QFile::encodeName(m_program + "BigHard").constData()),
             0);
    QString rules;
    for (const QString& path : paths)
        rules += Rule("%APPPATH%/" + path, "MD5=\"00000000000000000000000000000000\"");
    const QString rulesPath = m_root.filePath("once.xml");
    WriteFile(rulesPath, Document(Product(rules)).toUtf8());
    const RuleContext context = Context();
    QDir().mkpath(QFileInfo(context.LogPath).absolutePath());

    // rchar before and after: everything this process reads in between, the rules file and the log
    // included, counts.
    const qint64 before = BytesRead();
    QElapsedTimer clock;
    clock.start();
    PatchFileList list;
    {
        CUpdateRuleReader reader(context);
        reader.ReadRules(list, rulesPath);
    }
    // One entry per accepted rule is expected below, so each rule keeps its own answer even though
    // the file is read once.
    const qint64 read = BytesRead() - before;
    qInfo("%d rules in %lld ms, %lld MB read", int(paths.size()), clock.elapsed(), read / (1024 * 1024));
    // ".." steps are refused before any file is opened.
    QCOMPARE(list.size(), paths.size() - paths.filter("..").size());
    // Under two file sizes: reading Big.bin once passes, a second full read would not.
    QVERIFY2(read < 2 * size, qPrintable(QString::number(read)));
    // Big.bin and both links are removed again so the fixture folder is left as initTestCase built
    // it.
    QFile::remove(m_program + "Big.bin");
    QFile::remove(m_program + "BigLink");
    QFile::remove(m_program + "BigHard");
}

// The rules file's own name goes into the log as one line, whatever the server named it.
void TestCUpdateRuleReader::rulesFileNameEscaped() {
    const RuleContext context = Context();
    QFile::remove(context.LogPath);
    QDir().mkpath(QFileInfo(context.LogPath).absolutePath());
    // The name holds a line feed and U+2028, both of which the log must write as escapes.
    const QString rulesPath = m_root.filePath("a\n[Info]forged\u2028.xml");
    // Unfinished XML, so ReadRules fails and logs the NotRead line that names the file.
    WriteFile(rulesPath, "<update><linux>");
    PatchFileList list;
    {
        CUpdateRuleReader reader(context);
        QVERIFY(!reader.ReadRules(list, rulesPath));
    }
    const QString escaped = m_root.filePath("a\\x0a[Info]forged\\u2028.xml");
    QCOMPARE(
        LogLines(context.LogPath),
        QStringList{NotRead("not well-formed XML (line 1: Premature end of document.)").replace("{rules}", escaped)});
}

void TestCUpdateRuleReader::compareVersionFields_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // 0 when a is older than b, 1 when equal, 2 when newer, as the rows show.
    QTest::addColumn<int>("result");

    QTest::newRow("older in the last field") << "1.2.3.4"
                                             << "1.2.3.5" << 0;
    QTest::newRow("newer in the first field") << "2.0.0.0"
                                              << "1.9" << 2;
    QTest::newRow("equal") << "1.2.3.4"
                           << "1.2.3.4" << 1;
    QTest::newRow("equal as far as the shorter goes") << "1.2.3.4"
                                                      << "1.2" << 1;
    // Fields compare as numbers: 10 is above 9, though "1.10" sorts below "1.9" as text.
    QTest::newRow("numbers, not text") << "1.10"
                                       << "1.9" << 2;
    // A field with no number reads as 0, so 1.x equals 1.0.
    QTest::newRow("no number counts as 0") << "1.x"
                                           << "1.0" << 1;
    // The empty middle field counts as 0 and fields keep their places: 1.0.3 against 1.1.3 is
    // older.
    QTest::newRow("empty field kept") << "1..3"
                                      << "1.1.3" << 0;
}

void TestCUpdateRuleReader::compareVersionFields() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    // Calls the free function directly, with no rules file or reader involved.
    QCOMPARE(CompareVersionFields(a, b), result);
}

// Runs with a QCoreApplication only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestCUpdateRuleReader)
#include "tst_cupdaterulereader.moc"
