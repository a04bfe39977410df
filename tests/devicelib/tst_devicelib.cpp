// Drives the device library's C interface directly: repair runs against a real HTTP server on 127.0.0.1,
// each checked for the exact sequence of reports, and the thread rules the program relies on. The library
// knows no Qt; only this test of it does.
#include "ImmutableFile.h"
#include "LoopbackHttpServer.h"
#include "PythonHttpServer.h"
#include "SharedDrive.h"
#include "SmallDisk.h"
#include "TestCa.h"
#include "deviceapi/zUZArovadu.h"
#include "zUZArovaduControl.h"

#include <QDir>
#include <QString>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace {

const MRSimControl* sim() {
    return MRSimGetControl();
}

const uint64_t kPhone = 7001;
const uint64_t kSecondPhone = 7002;
const char* const kProductType = "T1,1";

// ---- files --------------------------------------------------------------------------------------------------

void removeTree(const std::string& path);

struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/tst_devicelib-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() { removeTree(path); }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

uint64_t sizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? uint64_t(st.st_size) : 0;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, ".."))
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

std::vector<std::string> unpackFoldersIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : entriesOf(folder))
        if (name.rfind(".unpack-", 0) == 0 || name.rfind("unpack-", 0) == 0)
            found.push_back(name);
    return found;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

std::string sha1Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

// Which file a path names, and what it holds: a file left alone is the same file with the same bytes.
std::string identityOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + sha1Hex(readFile(path));
}

// A firmware package as the library expects one: manifest first, then a payload that deflates a little.
std::string makePackage(const std::string& productType, size_t payloadSize = 512 * 1024, bool manifest = true,
                        const std::string& extraEntry = std::string()) {
    TempDir dir;
    std::string path = dir.file("package.ipsw");
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The package's own version differs from its catalogue entry's ("1.0 (1A1)"), as a user's may.
    std::string plist = "<plist version=\"1.0\"><dict><key>ProductVersion</key><string>1.1</string>"
                        "<key>ProductBuildVersion</key><string>1B2</string>"
                        "<key>SupportedProductTypes</key><array><string>" +
                        productType + "</string></array></dict></plist>";
    std::string payload(payloadSize, '\0');
    uint32_t state = 1;
    for (size_t i = 0; i < payload.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        payload[i] = char((i / 1024) % 2 ? state >> 24 : 0);
    }
    if (manifest)
        zip_file_add(zip, "Restore.plist", zip_source_buffer(zip, plist.data(), plist.size(), 0), 0);
    zip_file_add(zip, "Firmware/system.dmg", zip_source_buffer(zip, payload.data(), payload.size(), 0), 0);
    if (!extraEntry.empty())
        zip_file_add(zip, extraEntry.c_str(), zip_source_buffer(zip, "x", 1, 0), 0);
    zip_close(zip);
    return readFile(path);
}

// Breaks the compressed payload while the archive's directory stays readable.
std::string damaged(std::string package, size_t bytes = 64) {
    for (size_t i = package.size() / 3; i < package.size() / 3 + bytes; ++i)
        package[i] = char(package[i] ^ 0x5a);
    return package;
}

// A zip written byte by byte, so that its directory can declare sizes its data does not have. Every entry is
// deflated and carries ZIP64 sizes.
struct ZipEntry {
    std::string name;
    std::string data;
    uint64_t declared; // uncompressed size the headers state
};

std::string deflated(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string handMadeZip(const std::vector<ZipEntry>& entries) {
    std::string zip, directory;
    const auto put = [](std::string& to, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to += char(i < 8 ? (value >> (8 * i)) & 0xff : 0);
    };
    // From "version needed" to the extra field's length, alike in the local header and the directory; the
    // 32-bit sizes say "see the ZIP64 field".
    const auto headerFields = [&put](std::string& to, uint32_t crc, const ZipEntry& entry, int extraLength) {
        for (const std::pair<uint64_t, int>& field : std::vector<std::pair<uint64_t, int>>{{45, 2},
                                                                                           {0, 2},
                                                                                           {8, 2},
                                                                                           {0, 4},
                                                                                           {crc, 4},
                                                                                           {0xffffffff, 4},
                                                                                           {0xffffffff, 4},
                                                                                           {entry.name.size(), 2},
                                                                                           {uint64_t(extraLength), 2}})
            put(to, field.first, field.second);
    };
    for (const ZipEntry& entry : entries) {
        const std::string packed = deflated(entry.data);
        const uint32_t crc =
            uint32_t(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), uInt(entry.data.size())));
        const uint64_t offset = zip.size();
        put(zip, 0x04034b50, 4);
        headerFields(zip, crc, entry, 20);
        zip += entry.name;
        put(zip, 0x00100001, 4); // ZIP64 field of 16 bytes
        put(zip, entry.declared, 8);
        put(zip, packed.size(), 8);
        zip += packed;

        put(directory, 0x02014b50, 4);
        put(directory, 45, 2); // made by
        headerFields(directory, crc, entry, 28);
        put(directory, 0, 10); // comment length, disk, attributes
        put(directory, 0xffffffff, 4);
        directory += entry.name;
        put(directory, 0x00180001, 4); // ZIP64 field of 24 bytes
        put(directory, entry.declared, 8);
        put(directory, packed.size(), 8);
        put(directory, offset, 8);
    }
    const uint64_t directoryOffset = zip.size();
    zip += directory;
    const uint64_t endOffset = zip.size();
    put(zip, 0x06064b50, 4); // ZIP64 end of directory
    put(zip, 44, 8);
    put(zip, 0x002d002d, 4);
    put(zip, 0, 8);
    put(zip, entries.size(), 8);
    put(zip, entries.size(), 8);
    put(zip, directory.size(), 8);
    put(zip, directoryOffset, 8);
    put(zip, 0x07064b50, 4); // its locator
    put(zip, 0, 4);
    put(zip, endOffset, 8);
    put(zip, 1, 4);
    put(zip, 0x06054b50, 4); // end of directory, pointing at the ZIP64 one
    put(zip, 0, 4);
    put(zip, 0xffffffff, 4);
    put(zip, 0xffffffffffffffffu, 8);
    put(zip, 0, 2);
    return zip;
}

const std::string kPlist = "<plist version=\"1.0\"><dict><key>ProductVersion</key><string>1.0</string>"
                           "<key>SupportedProductTypes</key><array><string>T1,1</string></array></dict></plist>";

// A manifest, then one payload of the given bytes whose headers declare the given size.
std::string packageDeclaring(const std::string& payload, uint64_t declared) {
    return handMadeZip({{"Restore.plist", kPlist, kPlist.size()}, {"Firmware/system.dmg", payload, declared}});
}

QByteArray bytes(const std::string& data) {
    return QByteArray(data.data(), int(data.size()));
}

std::string fromBytes(const QByteArray& data) {
    return std::string(data.constData(), size_t(data.size()));
}

// The run's unpack folders in a folder: ".unpack-..." entries, or "unpack-..." where hidden names are refused.
std::vector<std::string> unpackFoldersIn(const std::string& folder);

void removeTree(const std::string& path) {
    ::nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// ---- reports ------------------------------------------------------------------------------------------------

// Collects reports as tokens: step letter, then ">" started, "~" progress (repeats folded into one) or
// "=code" finished. Progress counts are checked as they arrive.
struct Trace {
    std::mutex mutex;
    std::vector<std::string> tokens;
    std::vector<std::string> problems;
    uint64_t lastDone = 0;
    uint64_t lastTotal = 0;
    uint64_t downloadDone = 0; // last download progress, in bytes
    uint64_t downloadTotal = 0;
    std::string lastDescription;
    std::string descriptions[5]; // of each step's finished report
    bool onCallingThread = false;
    std::thread::id callingThread = std::this_thread::get_id();
    std::function<int(const MRRestoreCallbackData&)> hook;

    QString text() {
        std::lock_guard<std::mutex> lock(mutex);
        std::string joined;
        for (const std::string& token : tokens)
            joined += (joined.empty() ? "" : " ") + token;
        return QString::fromStdString(joined);
    }

    static int callback(MRRestoreCallbackData* data, void* user) {
        auto* trace = static_cast<Trace*>(user);
        {
            std::lock_guard<std::mutex> lock(trace->mutex);
            if (std::this_thread::get_id() == trace->callingThread)
                trace->onCallingThread = true;
            std::string token(1, "DVUER?"[data->step >= 0 && data->step <= 4 ? data->step : 5]);
            if (data->status == MRStatusStarted) {
                token += ">";
                trace->lastDone = 0;
            } else if (data->status == MRStatusProgress) {
                token += "~";
                if (data->progress.total && data->progress.done > data->progress.total)
                    trace->problems.push_back(token + " beyond its total");
                if (data->progress.done < trace->lastDone)
                    trace->problems.push_back(token + " went backwards");
                trace->lastDone = data->progress.done;
                trace->lastTotal = data->progress.total;
                if (data->step == MRStepDownload) {
                    trace->downloadDone = data->progress.done;
                    trace->downloadTotal = data->progress.total;
                }
            } else {
                token += "=" + std::to_string(data->result.code);
                if (!data->result.description)
                    trace->problems.push_back(token + " without a description");
                else
                    trace->lastDescription = data->result.description;
                if (data->result.description && data->step >= 0 && data->step <= 4)
                    trace->descriptions[data->step] = data->result.description;
            }
            if (!(data->status == MRStatusProgress && !trace->tokens.empty() && trace->tokens.back() == token))
                trace->tokens.push_back(token);
        }
        return trace->hook ? trace->hook(*data) : 0;
    }
};

// ---- device notifications -----------------------------------------------------------------------------------

struct Notifications {
    std::mutex mutex;
    std::vector<std::string> events; // "A<mode>", "D", "C<mode>"
    std::vector<MRDeviceRef> handles;
    std::thread::id registeringThread;
    std::atomic<bool> deliveredOnRegisteringThread{false};
    std::atomic<bool> afterUnregister{false};
    std::atomic<bool> deliveredAfterUnregister{false};
    int handle = 0;
    // Runs on the event thread after each notification has been recorded.
    std::function<void(MRDeviceNotifyType)> hook;

    static void callback(MRDeviceRef device, MRDeviceNotifyType type, void* user) {
        auto* self = static_cast<Notifications*>(user);
        if (std::this_thread::get_id() == self->registeringThread)
            self->deliveredOnRegisteringThread = true;
        if (self->afterUnregister)
            self->deliveredAfterUnregister = true;
        std::string event = type == MRDeviceArrival ? "A" : type == MRDeviceDeparture ? "D" : "C";
        if (type != MRDeviceDeparture)
            event += std::to_string(MRGetDeviceMode(device));
        std::function<void(MRDeviceNotifyType)> hook;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->events.push_back(event);
            self->handles.push_back(device);
            hook = self->hook;
        }
        if (hook)
            hook(type);
    }
    void setHook(std::function<void(MRDeviceNotifyType)> callback) {
        std::lock_guard<std::mutex> lock(mutex);
        hook = std::move(callback);
    }

    void registerNow() {
        registeringThread = std::this_thread::get_id();
        MRRegisterDeviceNotification(callback, this, &handle);
    }
    void unregisterNow() {
        MRUnregisterDeviceNotification(handle);
        afterUnregister = true;
    }
    QString text() {
        std::lock_guard<std::mutex> lock(mutex);
        std::string joined;
        for (const std::string& event : events)
            joined += (joined.empty() ? "" : " ") + event;
        return QString::fromStdString(joined);
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
        handles.clear();
    }
};

// ---- scenarios ----------------------------------------------------------------------------------------------

struct Firmware {
    std::string url;
    std::string sha1;
    uint64_t size = 0;
};

// A device that leaves mid-run is waited for reconnectMs; re-enumerating, it is off the bus for reenumerateMs.
std::string scenarioJson(const Firmware& firmware, const std::string& modeChange = "change", int restoreMs = 80,
                         int reenumerateMs = 0, int reconnectMs = 150) {
    std::ostringstream json;
    json << "{\"modeChange\": \"" << modeChange << "\", \"timing\": {\"enterRecoveryMs\": 40, \"quitRecoveryMs\": 40, "
         << "\"restoreMs\": " << restoreMs << ", \"reenumerateMs\": " << reenumerateMs
         << ", \"reconnectMs\": " << reconnectMs << "}, \"devices\": ["
         << "{\"id\": " << kPhone << ", \"name\": \"Test phone\", \"info\": \"Test phone (T1,1)\", "
         << "\"productType\": \"" << kProductType << "\", \"mode\": 0},"
         << "{\"id\": " << kSecondPhone << ", \"name\": \"Other phone\", \"productType\": \"T2,1\", \"mode\": 1, "
         << "\"arriveMs\": -1}], \"firmware\": {\"" << kProductType << "\": [{\"version\": \"1.0 (1A1)\", \"url\": \""
         << firmware.url << "\", \"sha1\": \"" << firmware.sha1 << "\", \"size\": " << firmware.size << "}]}}";
    return json.str();
}

MRDeviceRef handleOf(uint64_t id) {
    MRSimDeviceState state;
    sim()->GetState(id, &state);
    return state.handle;
}

MRSimDeviceState stateOf(uint64_t id) {
    MRSimDeviceState state;
    sim()->GetState(id, &state);
    return state;
}

// Both phones of the scenario connected as one product type, offered one package, each with it selected.
bool plugTwins(const Firmware& firmware) {
    std::string twin = scenarioJson(firmware);
    twin.replace(twin.find("\"T2,1\""), 6, "\"T1,1\"");
    if (sim()->LoadScenario(twin.c_str()) != 0 || sim()->Plug(kSecondPhone) != 0 || sim()->WaitIdle(5000) != 0)
        return false;
    MRSelectFirmware(handleOf(kPhone), 0);
    MRSelectFirmware(handleOf(kSecondPhone), 0);
    return true;
}

// The package served at /fw/fw.ipsw, as the catalogue offers it.
Firmware serving(LoopbackHttpServer& server, const std::string& body) {
    server.serve("/fw/fw.ipsw", body);
    return Firmware{server.url("/fw/fw.ipsw"), sha1Hex(body), body.size()};
}

// One repair setting: a scenario loaded, the phone's first firmware entry selected, a fresh download folder.
struct Bench {
    TempDir downloads;
    Notifications notifications;
    MRDeviceRef phone = 0;

    // ready: the scenario loaded and its arrival announced.
    bool ready = false;

    explicit Bench(const Firmware& firmware, const std::string& modeChange = "change", int restoreMs = 80,
                   int reenumerateMs = 0, int reconnectMs = 150) {
        const std::string json = scenarioJson(firmware, modeChange, restoreMs, reenumerateMs, reconnectMs);
        ready = sim()->LoadScenario(json.c_str()) == 0 && sim()->WaitIdle(5000) == 0;
        notifications.registerNow();
        ready = ready && sim()->WaitIdle(5000) == 0;
        phone = handleOf(kPhone);
        MRSetDownloadFolder(downloads.path.c_str());
        MRSetDeleteFirmware(0);
        MRSelectFirmware(phone, 0);
    }
    ~Bench() { notifications.unregisterNow(); }

    int restore(Trace& trace, int option = MROptionStandard) {
        return MRRestore(handleOf(kPhone), option, Trace::callback, &trace);
    }
    std::string package() const { return downloads.file("fw.ipsw"); }
    bool unpackLeftovers() const { return !unpackFoldersIn(downloads.path).empty(); }
};

const QString kWholeRun = QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0");
const QString kUntilEnterRecovery = QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=0 E> E~ E=0");

QString text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

MRSimFault noFault() {
    MRSimFault fault{};
    fault.step = -1;
    return fault;
}

MRSimFault fault(int step, int atPercent, int code, int depart = 0, int noFinal = 0) {
    MRSimFault f{};
    f.step = step;
    f.atPercent = atPercent;
    f.code = code;
    f.description = "Simulated refusal";
    f.depart = depart;
    f.noFinalReport = noFinal;
    return f;
}

// One run of the scenario table: how the server and the package behave, a fault of the simulated phone, what the
// test does on the reports, and what the run must report and leave behind.
struct RunCase {
    LoopbackHttpServer::Behaviour behaviour;
    bool damagedPackage;
    bool wrongChecksum;
    MRSimFault fault; // step -1: none
    std::function<int(Bench&, const MRRestoreCallbackData&)> hook;
    QString expectedTrace;
    int expectedResult;
    std::function<void(Bench&, LoopbackHttpServer&)> after;
};

} // namespace

class TestDeviceLib : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void builtInScenario();
    void runs_data();
    void runs();

    void advancedModeReusesThePackage();
    void deleteAfterRepair();
    void localPackages_data();
    void localPackages();
    void chosenFileThatIsNoFile_data();
    void chosenFileThatIsNoFile();
    void noFirmwareUnwritableFolderStaleHandle();

    void verifyMessages_data();
    void verifyMessages();
    void packageSwappedUnderTheRun_data();
    void packageSwappedUnderTheRun();
    void downloadEndsOnWhatItWrote_data();
    void downloadEndsOnWhatItWrote();
    void sharedDownloadFolder_data();
    void sharedDownloadFolder();
    void unpackInATemporaryFolderOnADrive_data();
    void unpackInATemporaryFolderOnADrive();
    void nothingCanBeMadeThere_data();
    void nothingCanBeMadeThere();
    void nameHeldInAFolderSharedLikeTmp_data();
    void nameHeldInAFolderSharedLikeTmp();
    void linksAreNotFollowed_data();
    void linksAreNotFollowed();
    void othersFilesAreNotUsed_data();
    void othersFilesAreNotUsed();
    void unpackIsBounded_data();
    void unpackIsBounded();
    void unpackFolderRemovedWhileUnpacking();
    void unpackFailuresSayWhy_data();
    void unpackFailuresSayWhy();
    void abandonedUnpackFoldersAreRemoved();
    void onlyTheRunsOwnUnpackFoldersAreRemoved_data();
    void onlyTheRunsOwnUnpackFoldersAreRemoved();
    void httpsTrustAndRedirects_data();
    void httpsTrustAndRedirects();

    void runGoesOnUnderTheNewHandle();
    void stoppedWithTheFirstHandleOffTheBus();
    void stoppedWithTheNewHandle();
    void unpluggedWhileOffTheBus();
    void unpluggedAndPluggedInMidRestore();
    void failedRestoreBringsTheDeviceBack_data();
    void failedRestoreBringsTheDeviceBack();

    void announcementsFromTheEventThread();
    void recoveryModeOnDemand();
    void noCallbackAfterUnregistering();
    void callbackMayUnregisterItself();
    void stopNeverBlocks();
    void twoDevicesNeverShareADownload();
    void progressIsThrottled();
    void databaseUpgradeNotice();
    void scenarioErrorsKeepTheOldScenario();
    void scenarioNumbersOutOfRange_data();
    void scenarioNumbersOutOfRange();

    void scheduledArrivalAndUpgrade();
    void httpsChecksTheCertificate();
    void downloadsGoThroughTheProxy();
    void builtInScenarioRepairsOffline();

    void scenarioFromEnvironment();

private:
    std::string m_good;
    std::thread m_stopper;
    std::vector<RunCase> m_cases;
};

void TestDeviceLib::initTestCase() {
    // Every peer of this test is on 127.0.0.1; a proxy from the environment must not take the requests.
    for (const char* variable : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(variable);
    m_good = makePackage(kProductType);
}

// Before any test loads a scenario of its own.
void TestDeviceLib::builtInScenario() {
    if (!qEnvironmentVariableIsEmpty("MENDRA_DEVICE_SCENARIO"))
        QSKIP("a scenario file replaces the built-in scenario");
    MRSimDeviceState state;
    const uint64_t id = 4184312903729u;
    QCOMPARE(sim()->GetState(id, &state), 0);
    QCOMPARE(state.present, 1);
    QCOMPARE(state.mode, int(MRModeNormal));
    QCOMPARE(text(MRGetDeviceName(state.handle)), QStringLiteral("iPhone"));
    QCOMPARE(MRGetFirmwareCount(state.handle), 1);
    const MRFirmwareEntry* entry = MRGetFirmwareEntry(state.handle, 0);
    const QString runtime = qEnvironmentVariable("MENDRA_RUNTIME_DIR");
    QVERIFY(entry);
    QVERIFY(!runtime.isEmpty());
    QCOMPARE(text(entry->url), "file://" + runtime + "/DemoFirmware_17.0_Restore.ipsw");
}

// ---- the scenario table -------------------------------------------------------------------------------------

void TestDeviceLib::runs_data() {
    using B = LoopbackHttpServer::Behaviour;
    const std::string& good = m_good;
    m_cases.clear();
    QTest::addColumn<int>("row");
    const auto add = [this](const char* name, RunCase row) {
        QTest::newRow(name) << int(m_cases.size());
        m_cases.push_back(std::move(row));
    };

    add("success", {B::Serve, false, false, noFault(), nullptr, kWholeRun, 0, [](Bench& bench, LoopbackHttpServer&) {
                        MRSimDeviceState state = stateOf(kPhone);
                        QCOMPARE(state.restoreCount, 1);
                        QCOMPARE(state.lastOption, int(MROptionStandard));
                        QCOMPARE(state.erased, 0);
                        QCOMPARE(state.mode, int(MRModeNormal));
                        QCOMPARE(text(state.lastVersion), QStringLiteral("1.0 (1A1)"));
                        QVERIFY(exists(bench.package()));
                        QVERIFY(!bench.unpackLeftovers());
                        // Arrival, then the change into recovery mode and back to normal.
                        QCOMPARE(bench.notifications.text(), QStringLiteral("A0 C1 C0"));
                    }});
    add("404", {B::Serve, false, false, noFault(), nullptr, QStringLiteral("D> D=6"), MRErrorHttp,
                [](Bench& bench, LoopbackHttpServer&) {
                    QVERIFY(!exists(bench.package()));
                    QCOMPARE(stateOf(kPhone).restoreCount, 0);
                }});
    add("connection closed mid-body", {B::CloseHalfway, false, false, noFault(), nullptr, QStringLiteral("D> D~ D=7"),
                                       MRErrorShortBody, [&good](Bench& bench, LoopbackHttpServer&) {
                                           QVERIFY(!exists(bench.package()));
                                           QCOMPARE(sizeOf(bench.package() + ".part"), uint64_t(good.size() / 2));
                                       }});
    add("resume after an interrupted download",
        {B::CloseHalfwayOnce, false, false, noFault(), nullptr, QStringLiteral("D> D~ D=7"), MRErrorShortBody,
         [&good](Bench& bench, LoopbackHttpServer& server) {
             Trace second;
             QCOMPARE(bench.restore(second), 0);
             QCOMPARE(second.text(), kWholeRun);
             const auto requests = server.requests();
             QCOMPARE(requests.size(), size_t(2));
             QCOMPARE(text(requests[1].range), QString::number(good.size() / 2) + "-");
             QCOMPARE(requests[1].status, 206);
             QCOMPARE(requests[1].bytesSent, good.size() - good.size() / 2);
             QVERIFY(readFile(bench.package()) == good);
         }});
    // The download folder is deleted while the package is written: a failure of the disk, told as one, never as
    // a connection that closed early.
    const auto description = std::make_shared<std::string>();
    add("download folder removed mid-download",
        {B::Serve, false, false, noFault(),
         [description](Bench& bench, const MRRestoreCallbackData& data) {
             if (data.step == MRStepDownload && data.status == MRStatusProgress &&
                 QDir(text(bench.downloads.path)).exists())
                 QDir(text(bench.downloads.path)).removeRecursively();
             if (data.step == MRStepDownload && data.status == MRStatusFinished)
                 *description = data.result.description;
             return 0;
         },
         QStringLiteral("D> D~ D=8"), MRErrorWrite,
         [description](Bench& bench, LoopbackHttpServer&) {
             QCOMPARE(text(*description),
                      text("Cannot write " + bench.package() + ".part: it was removed during the download"));
             QVERIFY(!exists(bench.package()));
         }});
    add("wrong checksum", {B::Serve, false, true, noFault(), nullptr, QStringLiteral("D> D~ D=0 V> V~ V=9"),
                           MRErrorChecksum, [](Bench& bench, LoopbackHttpServer& server) {
                               // The bad package is gone, so the next run really downloads again.
                               QVERIFY(!exists(bench.package()));
                               Trace again;
                               QCOMPARE(bench.restore(again), int(MRErrorChecksum));
                               QCOMPARE(again.text(), QStringLiteral("D> D~ D=0 V> V~ V=9"));
                               QCOMPARE(server.requests().size(), size_t(2));
                           }});
    add("damaged zip", {B::Serve, true, false, noFault(), nullptr, QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=12"),
                        MRErrorUnzip, [](Bench& bench, LoopbackHttpServer&) {
                            QVERIFY(!bench.unpackLeftovers());
                            QCOMPARE(stateOf(kPhone).mode, int(MRModeNormal));
                        }});
    add("enter-recovery error",
        {B::Serve, false, false, fault(MRStepEnterRecovery, 50, 42), nullptr,
         QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=0 E> E~ E=42"), 42, [](Bench& bench, LoopbackHttpServer&) {
             QCOMPARE(stateOf(kPhone).mode, int(MRModeNormal));
             QCOMPARE(bench.notifications.text(), QStringLiteral("A0"));
             QVERIFY(!bench.unpackLeftovers());
         }});
    add("restore error", {B::Serve, false, false, fault(MRStepRestore, 50, 43), nullptr,
                          QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=43"), 43,
                          [](Bench& bench, LoopbackHttpServer&) {
                              // The phone restarts as a real one does when its restore fails: off the bus, back in
                              // recovery mode.
                              QCOMPARE(bench.notifications.text(), QStringLiteral("A0 C1 D A1"));
                              QCOMPARE(stateOf(kPhone).present, 1);
                              QCOMPARE(stateOf(kPhone).mode, int(MRModeRecovery));
                              QCOMPARE(stateOf(kPhone).restoreCount, 0);
                          }});
    add("departure mid-restore", {B::Serve, false, false, fault(MRStepRestore, 50, 0, 1), nullptr,
                                  QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=14"),
                                  MRErrorDisconnected, [](Bench& bench, LoopbackHttpServer&) {
                                      QCOMPARE(stateOf(kPhone).present, 0);
                                      QCOMPARE(sim()->WaitIdle(5000), 0);
                                      QCOMPARE(bench.notifications.text(), QStringLiteral("A0 C1 D"));
                                  }});
    add("run ends without a final report",
        {B::Serve, false, false, fault(MRStepRestore, 50, 44, 0, 1), nullptr,
         QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~"), 44, [](Bench& bench, LoopbackHttpServer&) {
             QVERIFY(!bench.unpackLeftovers());
             QCOMPARE(bench.notifications.text(), QStringLiteral("A0 C1"));
         }});
    add("stop mid-download",
        {B::StallHalfway, false, false, noFault(),
         [this](Bench& bench, const MRRestoreCallbackData& data) {
             // Another thread stops the job while the transfer waits for the stalled server.
             if (data.step == MRStepDownload && data.status == MRStatusProgress && !m_stopper.joinable())
                 m_stopper = std::thread([phone = bench.phone] { MRStopDevice(phone); });
             return 0;
         },
         QStringLiteral("D> D~"), MRErrorStopped,
         [&good](Bench& bench, LoopbackHttpServer& server) {
             server.releaseStalled();
             QCOMPARE(sizeOf(bench.package() + ".part"), uint64_t(good.size() / 2)); // kept for the next run
             QCOMPARE(stateOf(kPhone).jobRunning, 0);
         }});
    add("stop from inside a callback", {B::Serve, false, false, noFault(),
                                        [](Bench& bench, const MRRestoreCallbackData& data) {
                                            if (data.step == MRStepVerify && data.status == MRStatusFinished)
                                                MRStopDevice(bench.phone);
                                            return 0;
                                        },
                                        QStringLiteral("D> D~ D=0 V> V~ V=0"), MRErrorStopped,
                                        [](Bench& bench, LoopbackHttpServer&) {
                                            QVERIFY(exists(bench.package()));
                                            QCOMPARE(stateOf(kPhone).restoreCount, 0);
                                        }});
    add("stop while unpacking", {B::Serve, false, false, noFault(),
                                 [](Bench& bench, const MRRestoreCallbackData& data) {
                                     if (data.step == MRStepUnzip && data.status == MRStatusProgress)
                                         MRStopDevice(bench.phone);
                                     return 0;
                                 },
                                 QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~"), MRErrorStopped,
                                 [](Bench& bench, LoopbackHttpServer&) {
                                     QVERIFY(!bench.unpackLeftovers());
                                     QVERIFY(exists(bench.package()));
                                 }});
    add("callback answers -1",
        {B::Serve, false, false, noFault(),
         [](Bench&, const MRRestoreCallbackData& data) { return data.status == MRStatusProgress ? -1 : 0; },
         QStringLiteral("D> D~"), MRErrorStopped, nullptr});
}

void TestDeviceLib::runs() {
    QFETCH(int, row);
    const RunCase& run = m_cases.at(size_t(row));
    LoopbackHttpServer server;
    const std::string body = run.damagedPackage ? damaged(m_good) : m_good;
    if (QTest::currentDataTag() != QLatin1String("404"))
        server.serve("/fw/fw.ipsw", body, run.behaviour);
    const Firmware firmware{server.url("/fw/fw.ipsw"), run.wrongChecksum ? std::string(40, '0') : sha1Hex(body),
                            body.size()};
    Bench bench(firmware);
    QVERIFY(bench.ready);
    if (run.fault.step >= 0)
        QCOMPARE(sim()->InjectFault(kPhone, &run.fault), 0);
    Trace trace;
    if (run.hook)
        trace.hook = [&bench, &run](const MRRestoreCallbackData& data) { return run.hook(bench, data); };
    const auto start = std::chrono::steady_clock::now();
    const int result = bench.restore(trace);
    if (m_stopper.joinable())
        m_stopper.join();
    QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(10));
    QCOMPARE(result, run.expectedResult);
    QCOMPARE(trace.text(), run.expectedTrace);
    QCOMPARE(trace.problems.size(), size_t(0));
    QVERIFY(!trace.onCallingThread); // reports come from the library's own thread
    if (run.expectedResult == 0) {
        QCOMPARE(trace.downloadDone, uint64_t(body.size()));
        QCOMPARE(trace.downloadTotal, uint64_t(body.size()));
    }
    QCOMPARE(sim()->WaitIdle(5000), 0);
    if (run.after)
        run.after(bench, server);
    sim()->ClearFaults(kPhone);
}

// ---- modes and packages -------------------------------------------------------------------------------------

void TestDeviceLib::advancedModeReusesThePackage() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), "reenumerate");
    QVERIFY(bench.ready);
    Trace first;
    first.hook = [&bench](const MRRestoreCallbackData& data) {
        if (data.step == MRStepVerify && data.status == MRStatusFinished)
            MRStopDevice(bench.phone);
        return 0;
    };
    QCOMPARE(bench.restore(first, MROptionAdvanced), int(MRErrorStopped));
    Trace second;
    QCOMPARE(bench.restore(second, MROptionAdvanced), 0);
    QCOMPARE(second.text(), QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0"));
    QCOMPARE(server.requests().size(), size_t(1));
    const MRSimDeviceState state = stateOf(kPhone);
    QCOMPARE(state.erased, 1);
    QCOMPARE(state.lastOption, int(MROptionAdvanced));
    QCOMPARE(sim()->WaitIdle(5000), 0);
    // Re-enumeration: each mode change is a departure and an arrival under a new handle, same id.
    QCOMPARE(bench.notifications.text(), QStringLiteral("A0 D A1 D A0"));
    std::vector<MRDeviceRef> handles;
    {
        std::lock_guard<std::mutex> lock(bench.notifications.mutex);
        handles = bench.notifications.handles;
    }
    QCOMPARE(handles.size(), size_t(5));
    QVERIFY(handles[0] != handles[2] && handles[2] != handles[4]);
    QCOMPARE(MRGetDeviceId(handles[4]), kPhone);
    QCOMPARE(MRGetDeviceId(handles[0]), uint64_t(0));
}

void TestDeviceLib::deleteAfterRepair() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    MRSetDeleteFirmware(1);
    // Not after a failed restore: the user will want to try again.
    MRSimFault failure = fault(MRStepRestore, 50, 43);
    sim()->InjectFault(kPhone, &failure);
    Trace failed;
    QCOMPARE(bench.restore(failed), 43);
    QVERIFY(exists(bench.package()));
    sim()->SetMode(kPhone, MRModeNormal);
    Trace trace;
    QCOMPARE(bench.restore(trace), 0);
    QVERIFY(!exists(bench.package()));

    // A package the user put into the folder is used but kept.
    writeFile(bench.package(), m_good);
    Trace again;
    QCOMPARE(bench.restore(again), 0);
    QCOMPARE(again.text(), QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0"));
    QVERIFY(exists(bench.package()));
}

void TestDeviceLib::localPackages_data() {
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<int>("links"); // the library is given a chain of this many links of the user's to the package
    QTest::addColumn<QString>("trace");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("verified"); // the verify step's description
    const std::string escapeEntry = "../tst_devicelib_escape_" + std::to_string(::getpid());
    const QString whole = QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0");
    // The package's own version, not its catalogue entry's "1.0 (1A1)".
    QTest::newRow("local package for this device") << bytes(m_good) << 0 << whole << 0 << "1.1 (1B2)";
    QTest::newRow("local package for another device")
        << bytes(makePackage("T9,9")) << 0 << "V> V=10" << int(MRErrorPackage) << QString();
    QTest::newRow("local package without manifest")
        << bytes(makePackage(kProductType, 1024, false)) << 0 << "V> V=10" << int(MRErrorPackage) << QString();
    QTest::newRow("local file that is no package")
        << bytes(std::string(4096, 'x')) << 0 << "V> V=10" << int(MRErrorPackage) << QString();
    QTest::newRow("local package with an entry outside its folder")
        << bytes(makePackage(kProductType, 1024, true, escapeEntry)) << 0 << "V> V=10" << int(MRErrorPackage)
        << QString();
    // Every entry's data is checked at verify: the damage shows before "Fix Now", not in the unpack.
    QTest::newRow("local package with four flipped bytes")
        << bytes(damaged(m_good, 4)) << 0 << "V> V~ V=10" << int(MRErrorPackage) << QString();
    // The user picked it through links of their own: the file they lead to is the user's to give.
    QTest::newRow("local package behind a link") << bytes(m_good) << 1 << whole << 0 << "1.1 (1B2)";
    QTest::newRow("local package behind a chain of links") << bytes(m_good) << 3 << whole << 0 << "1.1 (1B2)";
    QTest::newRow("damaged local package behind a link")
        << bytes(damaged(m_good, 4)) << 1 << "V> V~ V=10" << int(MRErrorPackage) << QString();
}

void TestDeviceLib::localPackages() {
    QFETCH(QByteArray, package);
    QFETCH(int, links);
    QFETCH(QString, trace);
    QFETCH(int, result);
    QFETCH(QString, verified);
    const std::string contents = fromBytes(package);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    TempDir own;
    const std::string path = own.file("mine.ipsw");
    writeFile(path, contents);
    std::string given = path;
    for (int i = 0; i < links; ++i) {
        const std::string link = own.file("link" + std::to_string(i) + ".ipsw");
        QCOMPARE(::symlink(given.c_str(), link.c_str()), 0);
        given = link;
    }
    MRSetDeleteFirmware(1);
    MRSetDownloadFolder(nullptr);
    MRSetLocalFirmware(bench.phone, given.c_str());
    Trace reports;
    QCOMPARE(bench.restore(reports), result);
    MRSetLocalFirmware(bench.phone, nullptr);
    QCOMPARE(reports.text(), trace);
    if (result == 0) {
        QCOMPARE(text(reports.descriptions[MRStepVerify]), verified);
        QCOMPARE(text(stateOf(kPhone).lastVersion), verified);
    }
    QVERIFY(readFile(path) == contents); // never deleted, never changed
    struct stat st;
    QCOMPARE(::lstat(given.c_str(), &st), 0);
    QCOMPARE(S_ISLNK(st.st_mode), links > 0); // nor the links to it
    const char* tmp = std::getenv("TMPDIR");
    const std::string escaped = "tst_devicelib_escape_" + std::to_string(::getpid());
    QVERIFY(!exists(std::string(tmp && *tmp ? tmp : "/tmp") + "/" + escaped));
    QCOMPARE(server.requests().size(), size_t(0));
}

enum class Chosen { Pipe, LinkToPipe, Folder, Device, DanglingLink, Missing, OthersLinkInSharedFolder };
Q_DECLARE_METATYPE(Chosen)

void TestDeviceLib::chosenFileThatIsNoFile_data() {
    QTest::addColumn<Chosen>("chosen");
    QTest::addColumn<QString>("why"); // the verify step's description, %1 the path given
    const QString another = QStringLiteral(", not a file; another package file is needed");
    QTest::newRow("a pipe") << Chosen::Pipe << "%1 is a pipe" + another;
    QTest::newRow("a link to a pipe") << Chosen::LinkToPipe << "%1 is a pipe" + another;
    QTest::newRow("a folder") << Chosen::Folder << "%1 is a folder" + another;
    QTest::newRow("a device") << Chosen::Device << "%1 is a device" + another;
    QTest::newRow("a dangling link") << Chosen::DanglingLink << "Cannot open %1: No such file or directory";
    QTest::newRow("nothing at all") << Chosen::Missing << "Cannot open %1: No such file or directory";
    // The kernel's rule for links in folders open to all holds: such a link of another account is not followed.
    QTest::newRow("another account's link in a folder open to all")
        << Chosen::OthersLinkInSharedFolder << "Cannot open %1: Permission denied";
}

// What the user picked is read only when it is a file: a pipe cannot hold the run, a device is never read, and the
// run says why and that another file is needed, before anything of the device is touched.
void TestDeviceLib::chosenFileThatIsNoFile() {
    QFETCH(Chosen, chosen);
    QFETCH(QString, why);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    TempDir own;
    const std::string package = own.file("mine.ipsw");
    writeFile(package, m_good);
    const std::string pipe = own.file("pipe.ipsw");
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    std::string given = own.file("link.ipsw");
    switch (chosen) {
    case Chosen::Pipe:
        given = pipe;
        break;
    case Chosen::LinkToPipe:
        QCOMPARE(::symlink(pipe.c_str(), given.c_str()), 0);
        break;
    case Chosen::Folder:
        given = own.path;
        break;
    case Chosen::Device:
        given = "/dev/zero";
        break;
    case Chosen::DanglingLink:
        QCOMPARE(::symlink(own.file("gone.ipsw").c_str(), given.c_str()), 0);
        break;
    case Chosen::Missing:
        given = own.file("gone.ipsw");
        break;
    case Chosen::OthersLinkInSharedFolder: {
        if (::geteuid() != 0)
            QSKIP("a link of another account needs root to make");
        if (readFile("/proc/sys/fs/protected_symlinks").rfind('1', 0) != 0)
            QSKIP("the kernel follows links in folders open to all here");
        QCOMPARE(::chmod(own.path.c_str(), 01777), 0);
        QCOMPARE(::symlink(package.c_str(), given.c_str()), 0);
        QCOMPARE(::lchown(given.c_str(), 65534, 65534), 0);
        break;
    }
    }
    MRSetDownloadFolder(nullptr);
    MRSetLocalFirmware(bench.phone, given.c_str());
    Trace reports;
    QCOMPARE(bench.restore(reports), int(MRErrorUnusableFile));
    MRSetLocalFirmware(bench.phone, nullptr);
    QCOMPARE(reports.text(), QStringLiteral("V> V=19"));
    QCOMPARE(text(reports.descriptions[MRStepVerify]), why.arg(text(given)));
    QCOMPARE(stateOf(kPhone).restoreCount, 0);
    QCOMPARE(stateOf(kPhone).mode, int(MRModeNormal));
    QVERIFY(readFile(package) == m_good);
}

void TestDeviceLib::noFirmwareUnwritableFolderStaleHandle() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    MRSelectFirmware(bench.phone, 5);
    Trace trace;
    QCOMPARE(bench.restore(trace), int(MRErrorNoFirmware));
    QCOMPARE(trace.text(), QStringLiteral("D> D=3"));
    MRSelectFirmware(bench.phone, 0);
    MRSetDownloadFolder("/proc/no-downloads-here");
    Trace unwritable;
    QCOMPARE(bench.restore(unwritable), int(MRErrorFolder));
    QCOMPARE(unwritable.text(), QStringLiteral("D> D=4"));
    const MRDeviceRef old = bench.phone;
    sim()->Unplug(kPhone);
    Trace stale;
    QCOMPARE(MRRestore(old, 0, Trace::callback, &stale), int(MRErrorNoDevice));
    QCOMPARE(stale.text(), QStringLiteral("D> D=2"));
    QCOMPARE(text(MRGetDeviceName(old)), QString());
    QCOMPARE(text(MRGetDeviceInfo(old)), QString());
    QCOMPARE(MRGetDeviceMode(old), -1);
    QCOMPARE(MRGetFirmwareCount(old), 0);
    QVERIFY(MRGetFirmwareEntry(old, 0) == nullptr);
    QCOMPARE(MREnterRecovery(old, 1), int(MRErrorNoDevice));
    MRStopDevice(old);
    MRSelectFirmware(old, 0);
    MRSetLocalFirmware(old, "/nowhere");
}

// ---- the package on disk ------------------------------------------------------------------------------------
// What is verified is what is unpacked, nothing is written through a link, and the unpack is held to what the
// package declares and the disk can take.

void TestDeviceLib::verifyMessages_data() {
    QTest::addColumn<bool>("wrongSize");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("description");
    const QString size = QString::number(m_good.size());
    QTest::newRow("size differs") << true << "V> V=9"
                                  << "The package has " + size + " bytes, expected " +
                                         QString::number(m_good.size() + 1) + " bytes";
    QTest::newRow("SHA-1 differs") << false << "V> V~ V=9"
                                   << "The package's SHA-1 is " + text(sha1Hex(m_good)) + ", expected " +
                                          QString(40, QLatin1Char('0'));
}

// A package already in the download folder whose size or digest is not the catalogue's.
void TestDeviceLib::verifyMessages() {
    QFETCH(bool, wrongSize);
    QFETCH(QString, trace);
    QFETCH(QString, description);
    LoopbackHttpServer server;
    Bench bench(Firmware{server.url("/fw/fw.ipsw"), wrongSize ? sha1Hex(m_good) : std::string(40, '0'),
                         m_good.size() + (wrongSize ? 1 : 0)});
    QVERIFY(bench.ready);
    writeFile(bench.package(), m_good);
    Trace reports;
    QCOMPARE(bench.restore(reports), int(MRErrorChecksum));
    QCOMPARE(reports.text(), trace);
    QCOMPARE(text(reports.descriptions[MRStepVerify]), description);
    QVERIFY(!exists(bench.package())); // the next run downloads it anew
}

void TestDeviceLib::packageSwappedUnderTheRun_data() {
    QTest::addColumn<int>("swapAfter"); // the step at whose end a file another account may change takes its name
    QTest::addColumn<QString>("trace");
    QTest::newRow("after its download") << int(MRStepDownload) << kWholeRun;
    QTest::newRow("after its verification")
        << int(MRStepVerify) << QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0");
}

// From its download (or, for a package found in the folder, its verification) to its unpack, the run reads one
// open file: a package put in its place meanwhile is not what is verified or unpacked.
void TestDeviceLib::packageSwappedUnderTheRun() {
    QFETCH(int, swapAfter);
    QFETCH(QString, trace);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    if (swapAfter == MRStepVerify)
        writeFile(bench.package(), m_good);
    TempDir elsewhere;
    const std::string planted = elsewhere.file("planted.ipsw");
    writeFile(planted, makePackage(kProductType, 1024, true, "planted.txt"));
    QCOMPARE(::chmod(planted.c_str(), 0666), 0);
    std::atomic<int> swapped{-1};
    std::vector<std::string> unpacked;
    Trace reports;
    reports.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == swapAfter && data.status == MRStatusFinished)
            swapped = std::rename(planted.c_str(), bench.package().c_str());
        if (data.step == MRStepUnzip && data.status == MRStatusFinished) {
            for (const std::string& folder : unpackFoldersIn(bench.downloads.path))
                for (const std::string& name : entriesOf(bench.downloads.file(folder)))
                    unpacked.push_back(name);
        }
        return 0;
    };
    QCOMPARE(bench.restore(reports), 0);
    QCOMPARE(swapped.load(), 0);
    QCOMPARE(reports.text(), trace);
    std::sort(unpacked.begin(), unpacked.end());
    QCOMPARE(unpacked, (std::vector<std::string>{"Firmware", "Restore.plist"}));
    QVERIFY(!bench.unpackLeftovers());
}

enum class PutAtItsName { Link, Pipe, OthersFile, OwnFile };
Q_DECLARE_METATYPE(PutAtItsName)

void TestDeviceLib::downloadEndsOnWhatItWrote_data() {
    QTest::addColumn<PutAtItsName>("put");
    QTest::addColumn<QString>("description"); // of the download's end, %1 the package's path
    QTest::addColumn<bool>("kept");           // what was put there is still there afterwards
    const QString unopened = QStringLiteral("The downloaded package cannot be opened where it was put: %1");
    QTest::newRow("a link") << PutAtItsName::Link
                            << unopened + " is a symbolic link; only the package file itself is read" << true;
    QTest::newRow("a pipe") << PutAtItsName::Pipe << unopened + " is not a regular file" << true;
    QTest::newRow("a file others may write")
        << PutAtItsName::OthersFile
        << "The package %1 was replaced by a file another account may change as it was downloaded; it is removed "
           "and not used"
        << false;
    QTest::newRow("another file of the user's")
        << PutAtItsName::OwnFile << "The package %1 was replaced by another file as it was downloaded; it is not used"
        << true;
}

// The run goes on with the very file its download wrote. Whatever takes the package's name as the download ends
// (put at the partial file's name as it is renamed into place, the moment before the run opens it) fails the
// download, which says what happened; the next try downloads the package and repairs.
void TestDeviceLib::downloadEndsOnWhatItWrote() {
    QFETCH(PutAtItsName, put);
    QFETCH(QString, description);
    QFETCH(bool, kept);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    // A whole partial download from an earlier session: the download ends without a request, at once.
    const std::string part = bench.package() + ".part";
    writeFile(part, m_good);
    TempDir elsewhere;
    const std::string other = elsewhere.file("other");
    switch (put) {
    case PutAtItsName::Link:
        writeFile(elsewhere.file("target"), m_good);
        QCOMPARE(::symlink(elsewhere.file("target").c_str(), other.c_str()), 0);
        break;
    case PutAtItsName::Pipe:
        QCOMPARE(::mkfifo(other.c_str(), 0600), 0);
        break;
    case PutAtItsName::OthersFile:
    case PutAtItsName::OwnFile:
        writeFile(other, m_good);
        QCOMPARE(::chmod(other.c_str(), put == PutAtItsName::OthersFile ? 0666 : 0600), 0);
        break;
    }
    std::atomic<int> moved{-1};
    Trace reports;
    reports.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepDownload && data.status == MRStatusProgress && data.progress.done == m_good.size() &&
            moved < 0)
            moved = std::rename(other.c_str(), part.c_str());
        return 0;
    };
    QCOMPARE(bench.restore(reports), int(MRErrorWrite));
    QCOMPARE(moved.load(), 0);
    QCOMPARE(reports.text(), QStringLiteral("D> D~ D=8"));
    QCOMPARE(text(reports.descriptions[MRStepDownload]), description.arg(text(bench.package())));
    QVERIFY(server.requests().empty());
    struct stat st;
    QCOMPARE(::lstat(bench.package().c_str(), &st) == 0, kept);

    Trace again;
    QCOMPARE(bench.restore(again), 0);
    // Only a file of the user's own is taken as found, and verified as any package found there.
    QCOMPARE(again.text(),
             put == PutAtItsName::OwnFile ? QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0") : kWholeRun);
    QCOMPARE(server.requests().size(), size_t(put == PutAtItsName::OwnFile ? 0 : 1));
}

enum class InTheFolder { Nothing, Package, Partial, LocalPackage };
Q_DECLARE_METATYPE(InTheFolder)
Q_DECLARE_METATYPE(FoundThere)

namespace {

// The download step's refusal of a download folder whose files are not the user's alone, as found there.
QString refusalOf(FoundThere found, const std::string& folder) {
    const QString what = found == FoundThere::OpenToAll
                             ? QStringLiteral("Every account may change the files in the download folder %1 (its "
                                              "drive keeps no owners or permissions for them)")
                             : QStringLiteral("The files made in the download folder %1 belong to another account");
    return what.arg(text(folder)) + QStringLiteral(", so no package is downloaded to it or used from it");
}

// The first plain drive of the table on which that is found.
int kindFinding(FoundThere found) {
    for (size_t kind = 0; kind < DriveKinds().size(); ++kind) {
        if (DriveKinds()[kind].found == found && DriveKinds()[kind].names == SharedDrive::Names::Any)
            return int(kind);
    }
    return -1;
}

} // namespace

void TestDeviceLib::sharedDownloadFolder_data() {
    QTest::addColumn<int>("kind"); // in DriveKinds()
    QTest::addColumn<InTheFolder>("found");
    const std::pair<InTheFolder, const char*> contents[] = {{InTheFolder::Nothing, "nothing there yet"},
                                                            {InTheFolder::Package, "the package there"},
                                                            {InTheFolder::Partial, "a partial download there"},
                                                            {InTheFolder::LocalPackage, "a local package"}};
    for (size_t kind = 0; kind < DriveKinds().size(); ++kind) {
        for (const auto& content : contents)
            QTest::addRow("%s, %s", DriveKinds()[kind].name, content.second) << int(kind) << content.first;
    }
}

// A download folder on a drive whose files are not the user's alone could never hold a package that no other
// account may rewrite: the download step finds that out by the partial file it makes, before it fetches a byte or
// removes anything, and says what it found, naming the folder. A package or partial download found there is
// neither used nor touched, and nothing is unpacked there. Where nothing can be made, the run says that it cannot
// write. A drive that keeps owners and modes, or that only refuses names beginning with a dot, is a download folder
// like any other.
void TestDeviceLib::sharedDownloadFolder() {
    QFETCH(int, kind);
    QFETCH(InTheFolder, found);
    const DriveKind& drive = DriveKinds()[size_t(kind)];
    SharedDrive mounted(QString::fromLatin1(drive.options), drive.names);
    if (!mounted.mounted())
        QSKIP(mounted.why.c_str());
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    // Put there as it lies on the drive's own disk: a read-only drive takes nothing.
    QCOMPARE(::mkdir((mounted.source + "/Firmware").c_str(), 0700), 0);
    const std::string folder = mounted.path + "/Firmware";
    MRSetDownloadFolder(folder.c_str());
    const std::string package = folder + "/fw.ipsw";
    if (found == InTheFolder::Package)
        writeFile(mounted.source + "/Firmware/fw.ipsw", m_good);
    if (found == InTheFolder::Partial)
        writeFile(mounted.source + "/Firmware/fw.ipsw.part", m_good.substr(0, m_good.size() / 2));
    const std::string lying = identityOf(found == InTheFolder::Partial ? package + ".part" : package);
    TempDir own;
    if (found == InTheFolder::LocalPackage) {
        writeFile(own.file("mine.ipsw"), m_good);
        MRSetLocalFirmware(bench.phone, own.file("mine.ipsw").c_str());
    }
    bool unpackedThere = false;
    Trace reports;
    reports.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepUnzip && data.status == MRStatusProgress)
            unpackedThere = unpackedThere || !unpackFoldersIn(folder).empty();
        return 0;
    };
    const int result = bench.restore(reports);
    MRSetLocalFirmware(bench.phone, nullptr);

    const QString fromTheVerification = QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0");
    const bool refused = drive.found == FoundThere::OpenToAll || drive.found == FoundThere::OthersOwn;
    const bool readOnly = drive.found == FoundThere::CouldNotLook;
    // A package of the user's own is read from where the user keeps it, and one lying there as the user's own is
    // used, whatever can be written there.
    const bool used = found == InTheFolder::LocalPackage || (found == InTheFolder::Package && !refused);
    if (used) {
        QCOMPARE(result, 0);
        QCOMPARE(reports.text(), fromTheVerification);
    } else if (refused) {
        QCOMPARE(result, int(MRErrorSharedFolder));
        QCOMPARE(reports.text(), QStringLiteral("D> D=18"));
        QCOMPARE(text(reports.descriptions[MRStepDownload]), refusalOf(drive.found, folder));
    } else if (readOnly) {
        QCOMPARE(result, int(MRErrorFolder));
        QCOMPARE(reports.text(), QStringLiteral("D> D=4"));
        QCOMPARE(text(reports.descriptions[MRStepDownload]),
                 "Cannot write to the download folder " + text(folder) + ": Read-only file system");
    } else {
        QCOMPARE(result, 0);
        QCOMPARE(reports.text(), kWholeRun);
    }
    const bool downloaded = reports.text().startsWith(QLatin1String("D> D~"));
    QCOMPARE(server.requests().size(), size_t(downloaded ? 1 : 0));
    if (downloaded)
        QCOMPARE(server.requests().front().range.empty(), found != InTheFolder::Partial);
    QCOMPARE(stateOf(kPhone).restoreCount, result == 0 ? 1 : 0);
    // Unpacked there only where the files made there are the user's.
    QCOMPARE(unpackedThere, result == 0 && drive.found == FoundThere::Private);
    // Nothing is left there that was not there before; what was there is left alone unless the run downloaded it.
    std::vector<std::string> left = entriesOf(folder);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected;
    if (found == InTheFolder::Package || downloaded)
        expected.push_back("fw.ipsw");
    if (found == InTheFolder::Partial && !downloaded)
        expected.push_back("fw.ipsw.part");
    QCOMPARE(left, expected);
    if ((found == InTheFolder::Package || found == InTheFolder::Partial) && !downloaded)
        QCOMPARE(identityOf(found == InTheFolder::Partial ? package + ".part" : package), lying);
}

void TestDeviceLib::unpackInATemporaryFolderOnADrive_data() {
    QTest::addColumn<int>("kind");        // of the drive the temporary folder is on, in DriveKinds()
    QTest::addColumn<int>("downloadsOn"); // the drive of the download folder, in DriveKinds(); -1: none is set
    for (size_t kind = 0; kind < DriveKinds().size(); ++kind)
        QTest::addRow("%s, no download folder", DriveKinds()[kind].name) << int(kind) << -1;
    // A local package is not unpacked in a download folder open to all either, and the temporary folder is looked at
    // in its turn.
    QTest::newRow("every file nobody's, the download folder's every file writable by all")
        << kindFinding(FoundThere::OthersOwn) << kindFinding(FoundThere::OpenToAll);
}

// A package of the user's own unpacked in the temporary folder, where the download folder cannot take it, gets the
// same look at the folder it makes there as the download folder gets: where the files made there are not the user's
// alone, the package is not unpacked, and the text says what was found; the hint then is another download folder.
void TestDeviceLib::unpackInATemporaryFolderOnADrive() {
    QFETCH(int, kind);
    QFETCH(int, downloadsOn);
    const DriveKind& drive = DriveKinds()[size_t(kind)];
    SharedDrive temporary(QString::fromLatin1(drive.options), drive.names);
    if (!temporary.mounted())
        QSKIP(temporary.why.c_str());
    std::unique_ptr<SharedDrive> downloads;
    if (downloadsOn >= 0) {
        const DriveKind& downloadsDrive = DriveKinds()[size_t(downloadsOn)];
        downloads = std::make_unique<SharedDrive>(QString::fromLatin1(downloadsDrive.options), downloadsDrive.names);
        if (!downloads->mounted())
            QSKIP(downloads->why.c_str());
    }
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    TempDir own;
    writeFile(own.file("mine.ipsw"), m_good);
    MRSetLocalFirmware(bench.phone, own.file("mine.ipsw").c_str());
    MRSetDownloadFolder(downloads ? downloads->path.c_str() : nullptr);
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temporary.path));
    Trace reports;
    const int result = bench.restore(reports);
    MRSetLocalFirmware(bench.phone, nullptr);
    if (savedTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemporary);

    const QString folder = text(temporary.path);
    switch (drive.found) {
    case FoundThere::Private:
        QCOMPARE(result, 0);
        QCOMPARE(reports.text(), QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0"));
        break;
    case FoundThere::OpenToAll:
    case FoundThere::OthersOwn:
        QCOMPARE(result, int(MRErrorSharedFolder));
        QCOMPARE(reports.text(), QStringLiteral("V> V~ V=0 U> U=18"));
        QCOMPARE(text(reports.descriptions[MRStepUnzip]),
                 (drive.found == FoundThere::OpenToAll
                      ? QStringLiteral("Every account may change the files in the temporary folder %1 (its drive "
                                       "keeps no owners or permissions for them)")
                      : QStringLiteral("The files made in the temporary folder %1 belong to another account"))
                         .arg(folder) +
                     QStringLiteral(", so the package is not unpacked there"));
        break;
    case FoundThere::CouldNotLook:
        QCOMPARE(result, int(MRErrorWrite));
        QCOMPARE(reports.text(), QStringLiteral("V> V~ V=0 U> U=8"));
        QCOMPARE(text(reports.descriptions[MRStepUnzip]),
                 QStringLiteral("Cannot create a folder in %1: Read-only file system").arg(folder));
        break;
    }
    QCOMPARE(stateOf(kPhone).restoreCount, result == 0 ? 1 : 0);
    QVERIFY(entriesOf(temporary.path).empty());
    if (downloads)
        QVERIFY(entriesOf(downloads->path).empty());
    QVERIFY(server.requests().empty());
}

enum class Unmakeable { RefusedName, ImmutableFolder, ReadOnlyDrive };
Q_DECLARE_METATYPE(Unmakeable)

void TestDeviceLib::nothingCanBeMadeThere_data() {
    QTest::addColumn<Unmakeable>("where");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description"); // %1 the download folder
    // The partial download would show the drive open to all, but no file of that name can be made to look at.
    QTest::newRow("a share that refuses the partial's name, every file writable by all")
        << Unmakeable::RefusedName << int(MRErrorWrite) << "Cannot write %1/.fw.ipsw.part: Permission denied";
    QTest::newRow("a folder that takes no new entry, another account's package there")
        << Unmakeable::ImmutableFolder << int(MRErrorFolder)
        << "Cannot write to the download folder %1: Operation not permitted";
    QTest::newRow("a read-only drive, a package others may write there")
        << Unmakeable::ReadOnlyDrive << int(MRErrorFolder)
        << "Cannot write to the download folder %1: Read-only file system";
}

// Where the run cannot make the file it would look at, it says that it cannot write, with the system's reason: it
// never takes a folder it could not look at for the user's own. Not a byte is fetched, and the package lying there,
// which another account could rewrite, is left as it is.
void TestDeviceLib::nothingCanBeMadeThere() {
    QFETCH(Unmakeable, where);
    QFETCH(int, result);
    QFETCH(QString, description);
    const char* name = where == Unmakeable::RefusedName ? ".fw.ipsw" : "fw.ipsw";
    LoopbackHttpServer server;
    server.serve(std::string("/fw/") + name, m_good);
    Bench bench(Firmware{server.url(std::string("/fw/") + name), sha1Hex(m_good), m_good.size()});
    QVERIFY(bench.ready);
    std::unique_ptr<SharedDrive> drive;
    TempDir plain;
    std::string folder = plain.path;
    std::string beneath = plain.path; // where the package is put
    if (where != Unmakeable::ImmutableFolder) {
        drive = where == Unmakeable::RefusedName
                    ? std::make_unique<SharedDrive>(QStringLiteral("--perms=a+rwX"), SharedDrive::Names::NoLeadingDot)
                    : std::make_unique<SharedDrive>(QStringLiteral("-o ro"));
        if (!drive->mounted())
            QSKIP(drive->why.c_str());
        folder = drive->path;
        beneath = drive->source;
    }
    writeFile(beneath + "/" + name, m_good);
    if (where == Unmakeable::ImmutableFolder)
        QCOMPARE(::chown((beneath + "/" + name).c_str(), 65534, 65534), 0);
    if (where == Unmakeable::ReadOnlyDrive)
        QCOMPARE(::chmod((beneath + "/" + name).c_str(), 0666), 0);
    const std::string package = folder + "/" + name;
    const std::string lying = identityOf(package);
    std::unique_ptr<ImmutableFile> immutable;
    if (where == Unmakeable::ImmutableFolder) {
        immutable = std::make_unique<ImmutableFile>(folder);
        if (!immutable->set)
            QSKIP("this file system cannot make a folder immutable");
    }
    MRSetDownloadFolder(folder.c_str());
    Trace reports;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QCOMPARE(bench.restore(reports), result);
        QCOMPARE(text(reports.descriptions[MRStepDownload]), description.arg(text(folder)));
    }
    QCOMPARE(reports.text(), QStringLiteral("D> D=%1 D> D=%1").arg(result));
    QVERIFY(server.requests().empty());
    immutable.reset();
    QCOMPARE(identityOf(package), lying);
    QCOMPARE(entriesOf(folder), std::vector<std::string>{name});
}

void TestDeviceLib::linksAreNotFollowed_data() {
    QTest::addColumn<QString>("linkName"); // in the download folder, to a file elsewhere
    QTest::newRow("a link at the partial download") << "fw.ipsw.part";
    QTest::newRow("a link at the package") << "fw.ipsw";
}

// Another account that may write into the download folder plants a link there: the download neither writes
// through it nor reads the file it leads to, and goes on as if it were not there.
void TestDeviceLib::linksAreNotFollowed() {
    QFETCH(QString, linkName);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    TempDir elsewhere;
    const std::string target = elsewhere.file("not-yours");
    const std::string targetContents = linkName.endsWith(".part") ? std::string("someone else's file") : m_good;
    writeFile(target, targetContents);
    QCOMPARE(::symlink(target.c_str(), bench.downloads.file(linkName.toStdString()).c_str()), 0);
    Trace trace;
    QCOMPARE(bench.restore(trace), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QVERIFY(readFile(target) == targetContents);
    QCOMPARE(server.requests().size(), size_t(1));
    struct stat st;
    QCOMPARE(::lstat(bench.package().c_str(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QVERIFY(readFile(bench.package()) == m_good);
    QVERIFY(!exists(bench.package() + ".part"));
}

enum class Planted { OthersMayWrite, SecondName, OtherAccount };
Q_DECLARE_METATYPE(Planted)

void TestDeviceLib::othersFilesAreNotUsed_data() {
    QTest::addColumn<QString>("name"); // in the download folder
    QTest::addColumn<Planted>("how");
    for (const char* name : {"fw.ipsw.part", "fw.ipsw"}) {
        QTest::addRow("%s others may write", name) << name << Planted::OthersMayWrite;
        QTest::addRow("%s with a second name", name) << name << Planted::SecondName;
        QTest::addRow("%s of another account", name) << name << Planted::OtherAccount;
    }
}

// A file in the download folder that another account could rewrite in place, after its check and before the
// unpack, is not used: a partial download is started afresh, a package is removed and downloaded anew, and the
// run goes on with what it downloaded.
void TestDeviceLib::othersFilesAreNotUsed() {
    QFETCH(QString, name);
    QFETCH(Planted, how);
    if (how == Planted::OtherAccount && ::geteuid() != 0)
        QSKIP("giving a file to another account needs root");
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    const bool partial = name.endsWith(QLatin1String(".part"));
    // A partial download of the right length for the package's first half, but not its bytes; a package that
    // would verify.
    const std::string planted = partial ? std::string(m_good.size() / 2, 'x') : m_good;
    const std::string path = bench.downloads.file(name.toStdString());
    writeFile(path, planted);
    TempDir elsewhere;
    const std::string secondName = elsewhere.file("second-name");
    switch (how) {
    case Planted::OthersMayWrite:
        QCOMPARE(::chmod(path.c_str(), 0666), 0);
        break;
    case Planted::SecondName:
        QCOMPARE(::link(path.c_str(), secondName.c_str()), 0);
        break;
    case Planted::OtherAccount:
        QCOMPARE(::chown(path.c_str(), 65534, 65534), 0);
        break;
    }
    Trace trace;
    QCOMPARE(bench.restore(trace), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QCOMPARE(server.requests().size(), size_t(1));
    QVERIFY(server.requests().front().range.empty());
    // What is there now is the run's own download, which no other account may change.
    struct stat st;
    QCOMPARE(::lstat(bench.package().c_str(), &st), 0);
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(st.st_nlink, nlink_t(1));
    QCOMPARE(st.st_mode & 022, mode_t(0));
    QVERIFY(readFile(bench.package()) == m_good);
    if (how == Planted::SecondName)
        QVERIFY(readFile(secondName) == planted);
    QCOMPARE(entriesOf(bench.downloads.path), std::vector<std::string>{"fw.ipsw"});
}

enum class HeldBy { Nobody, OwnPackage, OthersPackage, OthersPartial };
Q_DECLARE_METATYPE(HeldBy)

void TestDeviceLib::nameHeldInAFolderSharedLikeTmp_data() {
    QTest::addColumn<HeldBy>("held");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("description"); // of the download's end, %1 the package's path; empty: none checked
    QTest::newRow("the name free") << HeldBy::Nobody << kWholeRun << QString();
    QTest::newRow("the user's own package there")
        << HeldBy::OwnPackage << "V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0" << QString();
    QTest::newRow("another account's package there")
        << HeldBy::OthersPackage << "D> D=20"
        << "The package %1 may be changed by another account and cannot be removed: Operation not permitted";
    QTest::newRow("another account's partial download there")
        << HeldBy::OthersPartial << "D> D=20"
        << "The partial download %1.part may be changed by another account and cannot be replaced: Operation not "
           "permitted";
}

// A download folder shared like /tmp (every account may make files there, and only a file's owner may remove it)
// serves a user as any other while the package's name is free or theirs. Where a file of another account holds the
// name, which this user may not remove, the run stops before a byte is fetched with a code of its own, whose way out
// is another download folder: another try in the same folder would meet the same file. The file is left alone, and
// nothing of the run's own stays there.
void TestDeviceLib::nameHeldInAFolderSharedLikeTmp() {
    QFETCH(HeldBy, held);
    QFETCH(QString, trace);
    QFETCH(QString, description);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    QCOMPARE(::chmod(bench.downloads.path.c_str(), 01777), 0);
    const std::string path = held == HeldBy::OthersPartial ? bench.package() + ".part" : bench.package();
    if (held != HeldBy::Nobody) {
        writeFile(path, held == HeldBy::OthersPartial ? m_good.substr(0, m_good.size() / 2) : m_good);
        if (held != HeldBy::OwnPackage && ::geteuid() == 0)
            QCOMPARE(::chown(path.c_str(), 65534, 65534), 0);
    }
    // Root may remove any file there: an immutable file stands in for another account's, which an ordinary user
    // cannot remove or replace.
    std::unique_ptr<ImmutableFile> immutable;
    if (held == HeldBy::OthersPackage || held == HeldBy::OthersPartial) {
        immutable = std::make_unique<ImmutableFile>(path);
        if (!immutable->set)
            QSKIP("this file system cannot make a file immutable");
    }
    const std::string lying = identityOf(path);
    Trace reports;
    const int result = bench.restore(reports);
    QCOMPARE(reports.text(), trace);
    QCOMPARE(result, trace.endsWith(QLatin1String("=20")) ? int(MRErrorOthersFile) : 0);
    if (!description.isEmpty())
        QCOMPARE(text(reports.descriptions[MRStepDownload]), description.arg(text(bench.package())));
    QCOMPARE(server.requests().size(), size_t(held == HeldBy::Nobody ? 1 : 0));
    immutable.reset();
    if (held != HeldBy::Nobody)
        QCOMPARE(identityOf(path), lying);
    std::vector<std::string> left = entriesOf(bench.downloads.path);
    QCOMPARE(left, std::vector<std::string>{path.substr(path.rfind('/') + 1)});
}

void TestDeviceLib::unpackIsBounded_data() {
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<bool>("smallDisk"); // the download folder on a 32 MiB file system of its own
    QTest::addColumn<QString>("trace");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description"); // a part of the unzip step's description
    const std::string payload(64 * 1024, 'p');
    const QString checked = QStringLiteral("D> D~ D=0 V> V~ V=0 U> ");
    QTest::newRow("declares more than any disk holds") << bytes(packageDeclaring(payload, uint64_t(1) << 60)) << false
                                                       << checked + "U=16" << int(MRErrorNoSpace) << "it needs 1.0 EiB";
    QTest::newRow("an entry holds more than it declares")
        << bytes(packageDeclaring(payload, 1000)) << false << checked + "U~ U=12" << int(MRErrorUnzip)
        << "holds more than the 1000 bytes it declares";
    QTest::newRow("an entry holds less than it declares")
        << bytes(packageDeclaring(payload, 2 * payload.size())) << false << checked + "U~ U=12" << int(MRErrorUnzip)
        << "it ends after 65536 of its 131072 bytes";
    QTest::newRow("small disk, a package declaring 8 GiB")
        << bytes(packageDeclaring(payload, uint64_t(8) << 30)) << true << checked + "U=16" << int(MRErrorNoSpace)
        << "it needs 8.0 GiB, ";
    QTest::newRow("small disk, a package larger than the free space")
        << bytes(packageDeclaring(std::string(40 << 20, 'z'), 40 << 20)) << true << checked + "U=16"
        << int(MRErrorNoSpace) << "it needs 40.0 MiB, ";
    QTest::newRow("small disk, a package that fits")
        << bytes(packageDeclaring(std::string(8 << 20, 'z'), 8 << 20)) << true << kWholeRun << 0 << "Success";
}

// An online package is vouched for by its catalogue digest, so what its directory declares first meets the
// unpack: that is bounded by the declared sizes, and those by the free space. One that cannot fit writes
// nothing and says how much room it needs.
void TestDeviceLib::unpackIsBounded() {
    QFETCH(QByteArray, package);
    QFETCH(bool, smallDisk);
    QFETCH(QString, trace);
    QFETCH(int, result);
    QFETCH(QString, description);
    std::unique_ptr<SmallDisk> disk;
    if (smallDisk) {
        disk = std::make_unique<SmallDisk>("32m");
        if (!disk->mounted)
            QSKIP(disk->why.c_str());
    }
    const std::string body = fromBytes(package);
    LoopbackHttpServer server;
    Bench bench(serving(server, body));
    QVERIFY(bench.ready);
    const std::string downloads = disk ? disk->path : bench.downloads.path;
    MRSetDownloadFolder(downloads.c_str());
    std::atomic<uint64_t> before{0};
    std::atomic<uint64_t> most{0};
    Trace reports;
    reports.hook = [&](const MRRestoreCallbackData& data) {
        if (disk && data.step == MRStepUnzip) {
            if (data.status == MRStatusStarted)
                before = disk->used();
            most = std::max<uint64_t>(most, disk->used());
        }
        return 0;
    };
    QCOMPARE(bench.restore(reports), result);
    QCOMPARE(reports.text(), trace);
    QVERIFY2(text(reports.descriptions[MRStepUnzip]).contains(description), reports.descriptions[MRStepUnzip].c_str());
    if (disk && result != 0)
        QCOMPARE(most - before, uint64_t(0)); // not a byte written
    QVERIFY(unpackFoldersIn(downloads).empty());
}

// Whoever removes the unpack folder while the run fills it ends the run: it does not go on with half a package.
void TestDeviceLib::unpackFolderRemovedWhileUnpacking() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    std::atomic<bool> removed{false};
    Trace trace;
    trace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepUnzip && data.status == MRStatusProgress && !removed) {
            for (const std::string& folder : unpackFoldersIn(bench.downloads.path))
                removeTree(bench.downloads.file(folder));
            removed = true;
        }
        return 0;
    };
    QCOMPARE(bench.restore(trace), int(MRErrorWrite));
    QVERIFY(removed);
    QCOMPARE(trace.text(), QStringLiteral("D> D~ D=0 V> V~ V=0 U> U~ U=8"));
    QVERIFY2(trace.descriptions[MRStepUnzip].find("was removed while unpacking") != std::string::npos,
             trace.descriptions[MRStepUnzip].c_str());
    QCOMPARE(stateOf(kPhone).restoreCount, 0);
    QVERIFY(!bench.unpackLeftovers());
}

enum class UnpackTrouble { DiskFills, FolderRefusesEntries, TemporaryFolderTooSmall, TemporaryFolderHasRoom };
Q_DECLARE_METATYPE(UnpackTrouble)

void TestDeviceLib::unpackFailuresSayWhy_data() {
    QTest::addColumn<UnpackTrouble>("trouble");
    QTest::addColumn<QString>("downloadFolder"); // of a local package's run; "small disk" or "none"
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description"); // a part of the unzip step's description
    // Only the disk's room is a matter of room; the code says on which disk.
    QTest::newRow("the disk fills up while unpacking")
        << UnpackTrouble::DiskFills << "small disk" << int(MRErrorNoSpace) << ": No space left on device";
    QTest::newRow("the unpack folder takes no more entries")
        << UnpackTrouble::FolderRefusesEntries << "" << int(MRErrorWrite) << "/Firmware: Operation not permitted";
    QTest::newRow("no download folder, the temporary folder too small")
        << UnpackTrouble::TemporaryFolderTooSmall << "none" << int(MRErrorNoTemporarySpace)
        << "to unpack the package: it needs 8.0 MiB, ";
    QTest::newRow("a download folder that cannot be written, the temporary folder too small")
        << UnpackTrouble::TemporaryFolderTooSmall << "/proc/no-downloads-here" << int(MRErrorNoTemporarySpace)
        << "to unpack the package: it needs 8.0 MiB, ";
    QTest::newRow("no download folder, room in the temporary folder")
        << UnpackTrouble::TemporaryFolderHasRoom << "none" << 0 << "Success";
}

// An unpack that fails says why, and with a code of its own when the disk has no room, so that the program can
// tell a user to make room only when room is what is missing, and on which disk.
void TestDeviceLib::unpackFailuresSayWhy() {
    QFETCH(UnpackTrouble, trouble);
    QFETCH(QString, downloadFolder);
    QFETCH(int, result);
    QFETCH(QString, description);
    const bool temporary =
        trouble == UnpackTrouble::TemporaryFolderTooSmall || trouble == UnpackTrouble::TemporaryFolderHasRoom;
    std::unique_ptr<SmallDisk> disk;
    if (trouble != UnpackTrouble::FolderRefusesEntries) {
        disk = std::make_unique<SmallDisk>(trouble == UnpackTrouble::TemporaryFolderTooSmall ? "4m" : "32m");
        if (!disk->mounted)
            QSKIP(disk->why.c_str());
    }
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    const std::string unpackBase = disk && !temporary ? disk->path : bench.downloads.path;
    TempDir own;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    if (temporary) {
        // A package of the user's own, unpacked in the temporary folder.
        writeFile(own.file("mine.ipsw"), makePackage(kProductType, 8 << 20));
        MRSetLocalFirmware(bench.phone, own.file("mine.ipsw").c_str());
        MRSetDownloadFolder(downloadFolder == QLatin1String("none") ? nullptr : downloadFolder.toUtf8().constData());
        qputenv("TMPDIR", QByteArray::fromStdString(disk->path));
    } else {
        MRSetDownloadFolder(unpackBase.c_str());
    }
    std::unique_ptr<ImmutableFile> refusing;
    Trace reports;
    reports.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step != MRStepUnzip || data.status != MRStatusProgress || refusing)
            return 0;
        if (trouble == UnpackTrouble::DiskFills) {
            const int filler = ::open((disk->path + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            const std::string block(1 << 20, 'f');
            while (filler >= 0 && ::write(filler, block.data(), block.size()) > 0) {
            }
            if (filler >= 0)
                ::close(filler);
        }
        if (trouble == UnpackTrouble::FolderRefusesEntries) {
            for (const std::string& folder : unpackFoldersIn(unpackBase))
                refusing = std::make_unique<ImmutableFile>(unpackBase + "/" + folder);
        }
        return 0;
    };
    const int code = bench.restore(reports);
    MRSetLocalFirmware(bench.phone, nullptr);
    if (temporary && savedTemporary.isNull())
        qunsetenv("TMPDIR");
    else if (temporary)
        qputenv("TMPDIR", savedTemporary);
    if (trouble == UnpackTrouble::FolderRefusesEntries && !(refusing && refusing->set))
        QSKIP("this file system cannot make a folder immutable");
    refusing.reset();
    QCOMPARE(code, result);
    QVERIFY2(text(reports.descriptions[MRStepUnzip]).contains(description), reports.descriptions[MRStepUnzip].c_str());
    QVERIFY(reports.text().contains(QStringLiteral("U=") + QString::number(result)));
    QCOMPARE(stateOf(kPhone).restoreCount, result == 0 ? 1 : 0);
    if (disk)
        QVERIFY(unpackFoldersIn(disk->path).empty());
}

// A run killed mid-unpack leaves its folder behind; the next run removes it, but not the folder of a run that
// is unpacking at that moment for another device.
void TestDeviceLib::abandonedUnpackFoldersAreRemoved() {
    LoopbackHttpServer server;
    const Firmware firmware = serving(server, m_good);
    Bench bench(firmware);
    QVERIFY(bench.ready);
    QVERIFY(plugTwins(firmware));

    const std::string abandoned = bench.downloads.file(".unpack-Kil1ed");
    QCOMPARE(::mkdir(abandoned.c_str(), 0700), 0);
    QCOMPARE(::mkdir((abandoned + "/Firmware").c_str(), 0700), 0);
    writeFile(abandoned + "/Firmware/system.dmg", std::string(1 << 20, 's'));

    std::vector<std::string> during, afterOther;
    std::atomic<int> otherResult{-1};
    Trace other;
    Trace trace;
    trace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepUnzip && data.status == MRStatusProgress && otherResult < 0) {
            during = unpackFoldersIn(bench.downloads.path);
            // The other device's whole run, while this one holds its unpack folder.
            otherResult = MRRestore(handleOf(kSecondPhone), MROptionStandard, Trace::callback, &other);
            afterOther = unpackFoldersIn(bench.downloads.path);
        }
        return 0;
    };
    QCOMPARE(MRRestore(handleOf(kPhone), MROptionStandard, Trace::callback, &trace), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QCOMPARE(otherResult.load(), 0);
    QCOMPARE(other.text(), QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0"));
    QCOMPARE(during.size(), size_t(1));
    QVERIFY(during[0] != ".unpack-Kil1ed");
    QCOMPARE(afterOther, during);
    QVERIFY(!exists(abandoned));
    QVERIFY(!bench.unpackLeftovers());
}

void TestDeviceLib::onlyTheRunsOwnUnpackFoldersAreRemoved_data() {
    QTest::addColumn<QString>("name"); // of a folder in the download folder, with a file in it
    QTest::addColumn<bool>("othersOwn");
    QTest::addColumn<bool>("removed");
    QTest::newRow("hidden, as a killed run left it") << ".unpack-Kil1ed" << false << true;
    // Where names beginning with a dot are refused, the run's name is the visible prefix and twelve letters.
    QTest::newRow("visible, as a killed run left it") << "unpack-Kil1edVisibl" << false << true;
    QTest::newRow("the user's own folder of a like name") << "unpack-photos" << false << false;
    QTest::newRow("the user's own folder, one letter more") << "unpack-Kil1edVisible" << false << false;
    QTest::newRow("another account's, hidden") << ".unpack-Kil1ed" << true << false;
}

// A run removes only what a killed run of this user can have left: the user's own folders of like names stay, and
// so do another account's.
void TestDeviceLib::onlyTheRunsOwnUnpackFoldersAreRemoved() {
    QFETCH(QString, name);
    QFETCH(bool, othersOwn);
    QFETCH(bool, removed);
    if (othersOwn && ::geteuid() != 0)
        QSKIP("giving a folder to another account needs root");
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    const std::string folder = bench.downloads.file(name.toStdString());
    QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
    writeFile(folder + "/kept.txt", "kept");
    if (othersOwn)
        QCOMPARE(::chown(folder.c_str(), 65534, 65534), 0);
    Trace trace;
    QCOMPARE(bench.restore(trace), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QCOMPARE(!exists(folder), removed);
    if (!removed)
        QVERIFY(readFile(folder + "/kept.txt") == "kept");
}

// ---- https --------------------------------------------------------------------------------------------------

void TestDeviceLib::httpsTrustAndRedirects_data() {
    QTest::addColumn<QString>("route"); // on the https server; %1 stands for the plain server's address
    QTest::addColumn<QString>("trace");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description"); // a part of the download step's description
    QTest::newRow("https, its authority in MENDRA_EXTRA_CA") << "/fw.ipsw" << kWholeRun << 0 << "Success";
    // Refused for where it leads, not for whom the server is.
    QTest::newRow("https redirected to http") << "/redirect?to=%1/fw.ipsw"
                                              << "D> D=5" << int(MRErrorNetwork) << "Protocol \"http\" not supported";
}

void TestDeviceLib::httpsTrustAndRedirects() {
    QFETCH(QString, route);
    QFETCH(QString, trace);
    QFETCH(int, result);
    QFETCH(QString, description);
    TestCa ca;
    QVERIFY2(ca.isValid(), qPrintable(ca.errorText()));
    const TestCa::ServerCertificate certificate = ca.issueServerCertificate();
    QVERIFY2(certificate.isValid(), qPrintable(ca.errorText()));
    TempDir served;
    writeFile(served.file("fw.ipsw"), m_good);
    PythonHttpServer secure(QString::fromStdString(served.path), certificate.certificatePath, certificate.keyPath);
    PythonHttpServer plain(QString::fromStdString(served.path));
    QVERIFY(secure.start());
    QVERIFY(plain.start());
    const QString url =
        secure.url(QString(route).replace(QStringLiteral("%1"), plain.url(QString()).toString())).toString();
    Bench bench(Firmware{url.toStdString(), sha1Hex(m_good), m_good.size()});
    QVERIFY(bench.ready);
    qputenv("MENDRA_EXTRA_CA", ca.caCertificatePath().toLocal8Bit());
    Trace reports;
    const int got = bench.restore(reports);
    qunsetenv("MENDRA_EXTRA_CA");
    QCOMPARE(got, result);
    QCOMPARE(reports.text(), trace);
    QVERIFY2(text(reports.descriptions[MRStepDownload]).contains(description),
             reports.descriptions[MRStepDownload].c_str());
    QVERIFY(plain.requests().isEmpty()); // not even asked
}

// ---- re-enumeration -----------------------------------------------------------------------------------------
// A real device drops off the bus when it enters or leaves recovery mode and comes back under a new handle: the
// restore goes on across it, and the program can stop it with the handle it began with or with the new one.

void TestDeviceLib::runGoesOnUnderTheNewHandle() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), "reenumerate", 80, 150, 5000);
    QVERIFY(bench.ready);
    const MRDeviceRef first = bench.phone;
    std::atomic<MRDeviceRef> restoring{0};
    std::atomic<uint64_t> restoringId{0};
    Trace trace;
    trace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepRestore && data.status == MRStatusProgress) {
            restoring = handleOf(kPhone);
            restoringId = MRGetDeviceId(restoring);
        }
        return 0;
    };
    QCOMPARE(bench.restore(trace), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QVERIFY(restoring != first && restoring != 0);
    QCOMPARE(restoringId.load(), kPhone);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(bench.notifications.text(), QStringLiteral("A0 D A1 D A0"));
    QCOMPARE(stateOf(kPhone).restoreCount, 1);

    // A handle from before the job began is not the job's: it stops nothing.
    Trace again;
    again.hook = [first](const MRRestoreCallbackData& data) {
        if (data.step == MRStepVerify && data.status == MRStatusStarted)
            MRStopDevice(first);
        return 0;
    };
    QCOMPARE(bench.restore(again), 0);
    QCOMPARE(again.text(), QStringLiteral("V> V~ V=0 U> U~ U=0 E> E~ E=0 R> R~ R=0"));
}

void TestDeviceLib::stoppedWithTheFirstHandleOffTheBus() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), "reenumerate", 80, 1000, 5000);
    QVERIFY(bench.ready);
    std::atomic<MRDeviceRef> handleOffBus{~MRDeviceRef(0)};
    Trace trace;
    trace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepEnterRecovery && data.status == MRStatusFinished) {
            handleOffBus = handleOf(kPhone);
            MRStopDevice(bench.phone);
        }
        return 0;
    };
    QCOMPARE(bench.restore(trace), int(MRErrorStopped));
    QCOMPARE(handleOffBus.load(), MRDeviceRef(0));
    QCOMPARE(trace.text(), kUntilEnterRecovery);
    QCOMPARE(stateOf(kPhone).jobRunning, 0);
    QCOMPARE(sim()->WaitIdle(5000), 0); // includes the device's return
    QCOMPARE(bench.notifications.text(), QStringLiteral("A0 D A1"));
}

void TestDeviceLib::stoppedWithTheNewHandle() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), "reenumerate", 5000);
    QVERIFY(bench.ready);
    Trace trace;
    trace.hook = [](const MRRestoreCallbackData& data) {
        if (data.step == MRStepRestore && data.status == MRStatusProgress)
            MRStopDevice(handleOf(kPhone));
        return 0;
    };
    QCOMPARE(bench.restore(trace), int(MRErrorStopped));
    QCOMPARE(trace.text(), kUntilEnterRecovery + QStringLiteral(" R> R~"));
    QCOMPARE(stateOf(kPhone).restoreCount, 0);
}

void TestDeviceLib::unpluggedWhileOffTheBus() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), "reenumerate", 80, 1000, 200);
    QVERIFY(bench.ready);
    std::atomic<int> unplugged{1};
    Trace trace;
    trace.hook = [&unplugged](const MRRestoreCallbackData& data) {
        if (data.step == MRStepEnterRecovery && data.status == MRStatusFinished)
            unplugged = sim()->Unplug(kPhone);
        return 0;
    };
    const auto start = std::chrono::steady_clock::now();
    QCOMPARE(bench.restore(trace), int(MRErrorDisconnected));
    QCOMPARE(unplugged.load(), 0);
    QVERIFY(std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(200));
    QCOMPARE(trace.text(), kUntilEnterRecovery + QStringLiteral(" R> R=14"));
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(bench.notifications.text(), QStringLiteral("A0 D"));
    QCOMPARE(stateOf(kPhone).present, 0);
    QCOMPARE(sim()->Unplug(kPhone), -1);
}

void TestDeviceLib::unpluggedAndPluggedInMidRestore() {
    LoopbackHttpServer server;
    server.serve("/fw/fw.ipsw", m_good);
    // The rest of the restore outlasts the arrival's delivery.
    Bench bench(Firmware{server.url("/fw/fw.ipsw"), sha1Hex(m_good), m_good.size()}, "change", 1000, 0, 5000);
    QVERIFY(bench.ready);
    MRSimFault departure = fault(MRStepRestore, 50, 0, 1);
    QCOMPARE(sim()->InjectFault(kPhone, &departure), 0);
    std::atomic<int> plugged{1};
    bench.notifications.setHook([&plugged](MRDeviceNotifyType type) {
        if (type == MRDeviceDeparture)
            plugged = sim()->Plug(kPhone);
    });
    Trace trace;
    QCOMPARE(bench.restore(trace), 0);
    QCOMPARE(plugged.load(), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(bench.notifications.text(), QStringLiteral("A0 C1 D A1 C0"));
    QCOMPARE(stateOf(kPhone).restoreCount, 1);
    bench.notifications.setHook(nullptr);
}

// ---- thread rules -------------------------------------------------------------------------------------------

namespace {
const Firmware kNoFirmware{"http://127.0.0.1:1/none.ipsw", std::string(40, '0'), 1};
} // namespace

void TestDeviceLib::failedRestoreBringsTheDeviceBack_data() {
    QTest::addColumn<QString>("modeChange");
    QTest::addColumn<int>("reenumerateMs");
    QTest::addColumn<QString>("notifications");
    QTest::newRow("mode changes in place") << "change" << 0 << "A0 C1 D A1";
    QTest::newRow("re-enumerating") << "reenumerate" << 0 << "A0 D A1 D A1";
    QTest::newRow("re-enumerating, a while off the bus") << "reenumerate" << 300 << "A0 D A1 D A1";
}

// A failed restore leaves the device restarting: it goes off the bus and comes back in recovery mode under a new
// handle, after the re-enumeration time, and can be restored again.
void TestDeviceLib::failedRestoreBringsTheDeviceBack() {
    QFETCH(QString, modeChange);
    QFETCH(int, reenumerateMs);
    QFETCH(QString, notifications);
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), modeChange.toStdString(), 80, reenumerateMs, 5000);
    QVERIFY(bench.ready);
    MRSimFault failure = fault(MRStepRestore, 50, 43);
    QCOMPARE(sim()->InjectFault(kPhone, &failure), 0);
    Trace failed;
    QCOMPARE(bench.restore(failed), 43);
    if (reenumerateMs > 0)
        QCOMPARE(stateOf(kPhone).present, 0);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(bench.notifications.text(), notifications);
    MRDeviceRef failedHandle = 0;
    {
        std::lock_guard<std::mutex> lock(bench.notifications.mutex);
        failedHandle = bench.notifications.handles.at(bench.notifications.handles.size() - 2);
    }
    const MRSimDeviceState state = stateOf(kPhone);
    QCOMPARE(state.present, 1);
    QCOMPARE(state.mode, int(MRModeRecovery));
    QCOMPARE(state.jobRunning, 0);
    QVERIFY(state.handle > failedHandle);
    QCOMPARE(MRGetDeviceMode(failedHandle), -1);

    MRSelectFirmware(state.handle, 0);
    Trace again;
    QCOMPARE(bench.restore(again), 0);
    QCOMPARE(stateOf(kPhone).restoreCount, 1);
    QCOMPARE(stateOf(kPhone).mode, int(MRModeNormal));
}

void TestDeviceLib::announcementsFromTheEventThread() {
    QCOMPARE(sim()->LoadScenario(scenarioJson(kNoFirmware).c_str()), 0);
    Notifications n;
    n.registerNow();
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QVERIFY(!n.deliveredOnRegisteringThread);
    QCOMPARE(n.text(), QStringLiteral("A0"));
    const MRDeviceRef first = handleOf(kPhone);
    QCOMPARE(text(MRGetDeviceName(first)), QStringLiteral("Test phone"));
    QCOMPARE(text(MRGetDeviceInfo(first)), QStringLiteral("Test phone (T1,1)"));
    QCOMPARE(MRGetFirmwareCount(first), 1);
    QCOMPARE(text(MRGetFirmwareEntry(first, 0)->version), QStringLiteral("1.0 (1A1)"));

    // Each notification is read back inside its callback, so let it arrive before the next change.
    for (const auto& change : std::vector<std::function<int()>>{
             [] { return sim()->Plug(kSecondPhone); }, [] { return sim()->SetMode(kPhone, MRModeDFU); },
             [] { return sim()->Unplug(kPhone); }, [] { return sim()->Plug(kPhone); }}) {
        QCOMPARE(change(), 0);
        QCOMPARE(sim()->WaitIdle(5000), 0);
    }
    QCOMPARE(sim()->Plug(kPhone), -1);
    QCOMPARE(n.text(), QStringLiteral("A0 A1 C2 D A2"));

    // Back-to-back changes queue up in order; the change may read the device as already gone (-1).
    n.clear();
    sim()->SetMode(kPhone, MRModeRecovery);
    sim()->Unplug(kPhone);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    const QString queued = n.text();
    QVERIFY2(queued == QLatin1String("C1 D") || queued == QLatin1String("C-1 D"), qPrintable(queued));
    sim()->Plug(kPhone);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    const MRDeviceRef again = handleOf(kPhone);
    QVERIFY(again != first && again != 0);
    QCOMPARE(MRGetDeviceId(again), kPhone);
    QCOMPARE(MRGetDeviceMode(first), -1);
    n.unregisterNow();
}

void TestDeviceLib::recoveryModeOnDemand() {
    QCOMPARE(sim()->LoadScenario(scenarioJson(kNoFirmware).c_str()), 0);
    Notifications n;
    n.registerNow();
    QCOMPARE(sim()->WaitIdle(5000), 0);
    const MRDeviceRef phone = handleOf(kPhone);
    QCOMPARE(MRQuitRecovery(phone, 1), 0); // already normal
    QCOMPARE(MREnterRecovery(phone, 1), 0);
    QCOMPARE(MRGetDeviceMode(phone), int(MRModeRecovery));
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(MRQuitRecovery(phone, 1), 0);
    QCOMPARE(MRGetDeviceMode(phone), int(MRModeNormal));
    QCOMPARE(sim()->WaitIdle(5000), 0);
    MRSimFault refusal = fault(MRStepEnterRecovery, 0, 42);
    sim()->InjectFault(kPhone, &refusal);
    QCOMPARE(MREnterRecovery(phone, 1), 42);
    sim()->SetMode(kPhone, MRModeDFU);
    QCOMPARE(MREnterRecovery(phone, 1), int(MRErrorDevice));
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(n.text(), QStringLiteral("A0 C1 C0 C2"));
    n.unregisterNow();
}

void TestDeviceLib::noCallbackAfterUnregistering() {
    QCOMPARE(sim()->LoadScenario(scenarioJson(kNoFirmware).c_str()), 0);
    std::atomic<bool> running{true};
    std::thread churn([&running] {
        while (running) {
            sim()->Unplug(kSecondPhone);
            sim()->Plug(kSecondPhone);
        }
    });
    bool late = false;
    for (int i = 0; i < 50 && !late; ++i) {
        Notifications n;
        n.registerNow();
        std::this_thread::yield();
        n.unregisterNow();
        late = n.deliveredAfterUnregister;
    }
    running = false;
    churn.join();
    QVERIFY(!late);
    QCOMPARE(sim()->WaitIdle(5000), 0);
}

void TestDeviceLib::callbackMayUnregisterItself() {
    QCOMPARE(sim()->LoadScenario(scenarioJson(kNoFirmware).c_str()), 0);
    struct Self {
        int handle = 0;
        std::atomic<int> calls{0};
    } self;
    MRRegisterDeviceNotification(
        [](MRDeviceRef device, MRDeviceNotifyType, void* user) {
            auto* s = static_cast<Self*>(user);
            s->calls++;
            MRGetDeviceName(device);
            MRUnregisterDeviceNotification(s->handle);
        },
        &self, &self.handle);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    sim()->Plug(kSecondPhone);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(self.calls.load(), 1);
}

void TestDeviceLib::stopNeverBlocks() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good));
    QVERIFY(bench.ready);
    std::mutex gate;
    std::condition_variable opened;
    bool stopReturned = false;
    std::atomic<int> secondRestore{0};
    std::atomic<int> recovery{0};
    std::atomic<bool> stopSeen{false};
    std::thread stopper;
    Trace trace;
    Trace refused;
    trace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepVerify && data.status == MRStatusStarted) {
            // A second job on the busy device is refused at once, without a report.
            secondRestore = MRRestore(bench.phone, MROptionStandard, Trace::callback, &refused);
            recovery = MREnterRecovery(bench.phone, 1);
            // Hold this report until another thread's stop has returned.
            stopper = std::thread([&] {
                MRStopDevice(bench.phone);
                std::lock_guard<std::mutex> lock(gate);
                stopReturned = true;
                opened.notify_all();
            });
            std::unique_lock<std::mutex> lock(gate);
            stopSeen = opened.wait_for(lock, std::chrono::seconds(5), [&] { return stopReturned; });
        }
        return 0;
    };
    const int result = bench.restore(trace);
    if (stopper.joinable())
        stopper.join();
    QCOMPARE(result, int(MRErrorStopped));
    QCOMPARE(secondRestore.load(), int(MRErrorBusy));
    QCOMPARE(recovery.load(), int(MRErrorBusy));
    QVERIFY(stopSeen);
    QCOMPARE(trace.text(), QStringLiteral("D> D~ D=0 V>"));
    QCOMPARE(refused.text(), QString());
}

void TestDeviceLib::twoDevicesNeverShareADownload() {
    LoopbackHttpServer server;
    server.serve("/fw/fw.ipsw", m_good, LoopbackHttpServer::Behaviour::StallHalfway);
    const Firmware firmware{server.url("/fw/fw.ipsw"), sha1Hex(m_good), m_good.size()};
    Bench bench(firmware);
    QVERIFY(bench.ready);
    QVERIFY(plugTwins(firmware));
    const MRDeviceRef first = handleOf(kPhone);
    const MRDeviceRef second = handleOf(kSecondPhone);

    std::mutex gate;
    std::condition_variable downloading;
    bool started = false;
    Trace firstTrace;
    firstTrace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.status == MRStatusProgress) {
            std::lock_guard<std::mutex> lock(gate);
            started = true;
            downloading.notify_all();
        }
        return 0;
    };
    int firstResult = 0;
    std::thread firstRun([&] { firstResult = MRRestore(first, 0, Trace::callback, &firstTrace); });
    bool seen = false;
    {
        std::unique_lock<std::mutex> lock(gate);
        seen = downloading.wait_for(lock, std::chrono::seconds(5), [&] { return started; });
    }
    Trace secondTrace;
    const int secondResult = MRRestore(second, 0, Trace::callback, &secondTrace);
    MRStopDevice(first);
    firstRun.join();
    server.releaseStalled();
    QVERIFY(seen);
    QCOMPARE(secondResult, int(MRErrorBusy));
    QCOMPARE(secondTrace.text(), QStringLiteral("D> D=1"));
    QCOMPARE(firstResult, int(MRErrorStopped));
    QCOMPARE(firstTrace.text(), QStringLiteral("D> D~"));
}

void TestDeviceLib::progressIsThrottled() {
    LoopbackHttpServer server;
    Bench bench(serving(server, m_good), "change", 1000);
    QVERIFY(bench.ready);
    std::atomic<int> restoreProgress{0};
    Trace trace;
    trace.hook = [&](const MRRestoreCallbackData& data) {
        if (data.step == MRStepRestore && data.status == MRStatusProgress)
            ++restoreProgress;
        return 0;
    };
    QCOMPARE(bench.restore(trace), 0);
    // About ten reports a second.
    QVERIFY2(restoreProgress >= 5 && restoreProgress <= 13, qPrintable(QString::number(restoreProgress)));
    QCOMPARE(trace.lastDone, trace.lastTotal);
}

void TestDeviceLib::databaseUpgradeNotice() {
    std::atomic<int> calls{0};
    MRRegisterDatabaseUpgradeCallback([](void* user) { ++*static_cast<std::atomic<int>*>(user); }, &calls);
    sim()->TriggerDatabaseUpgrade();
    QCOMPARE(sim()->WaitIdle(5000), 0);
    MRRegisterDatabaseUpgradeCallback(nullptr, nullptr);
    QCOMPARE(calls.load(), 1);
}

void TestDeviceLib::scenarioErrorsKeepTheOldScenario() {
    QCOMPARE(sim()->LoadScenario(scenarioJson(kNoFirmware).c_str()), 0);
    QCOMPARE(sim()->LoadScenario("{\"devices\": [{\"id\": 0}]}"), -1);
    QVERIFY(std::strlen(sim()->LastError()) > 0);
    QCOMPARE(sim()->LoadScenario("not json"), -1);
    QCOMPARE(sim()->LoadScenarioFile("/nowhere/scenario.json"), -1);
    QVERIFY(handleOf(kPhone) != 0);
}

void TestDeviceLib::scenarioNumbersOutOfRange_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("error");
    const QByteArray timeBound = " must lie between 0 and 2147483647";
    QTest::newRow("a step time past any integer")
        << QByteArray("{\"timing\": {\"restoreMs\": 1e20}}") << "\"restoreMs\"" + timeBound;
    QTest::newRow("a step time past int")
        << QByteArray("{\"timing\": {\"enterRecoveryMs\": 3e9}}") << "\"enterRecoveryMs\"" + timeBound;
    QTest::newRow("an infinite step time")
        << QByteArray("{\"timing\": {\"quitRecoveryMs\": 1e400}}") << "\"quitRecoveryMs\"" + timeBound;
    QTest::newRow("a negative step time")
        << QByteArray("{\"timing\": {\"restoreMs\": -5}}") << "\"restoreMs\"" + timeBound;
    QTest::newRow("a device id past any integer") << QByteArray("{\"devices\": [{\"id\": 1e19}]}")
                                                  << QByteArray("\"id\" must lie between 1 and 9223372036854775807");
    QTest::newRow("an arrival past any integer") << QByteArray("{\"devices\": [{\"id\": 7, \"arriveMs\": 1e19}]}")
                                                 << QByteArray("\"arriveMs\" must lie between -1 and 2147483647");
    QTest::newRow("a fault's percentage past any integer")
        << QByteArray("{\"devices\": [{\"id\": 7, \"faults\": [{\"step\": \"restore\", \"atPercent\": 1e20}]}]}")
        << QByteArray("\"atPercent\" must lie between 0 and 100");
    QTest::newRow("a fault's code past int")
        << QByteArray("{\"devices\": [{\"id\": 7, \"faults\": [{\"step\": \"restore\", \"code\": 1e20}]}]}")
        << QByteArray("\"code\" must lie between -2147483648 and 2147483647");
    QTest::newRow("a package size past any integer")
        << QByteArray("{\"firmware\": {\"T1,1\": [{\"version\": \"1\", \"url\": \"http://127.0.0.1/1\", "
                      "\"size\": 1e20}]}}")
        << QByteArray("\"size\" must lie between 0 and 9223372036854775807");
    QTest::newRow("a negative package size")
        << QByteArray("{\"firmware\": {\"T1,1\": [{\"version\": \"1\", \"url\": \"http://127.0.0.1/1\", "
                      "\"size\": -1}]}}")
        << QByteArray("\"size\" must lie between 0 and 9223372036854775807");
    QTest::newRow("a database upgrade past any integer")
        << QByteArray("{\"databaseUpgradeMs\": 1e20}")
        << QByteArray("\"databaseUpgradeMs\" must lie between -1 and 2147483647");
}

// A number that the scenario's integer cannot hold is refused with its name, never cast into some other time,
// size or id.
void TestDeviceLib::scenarioNumbersOutOfRange() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, error);
    QCOMPARE(sim()->LoadScenario(scenarioJson(kNoFirmware).c_str()), 0);
    QCOMPARE(sim()->LoadScenario(json.constData()), -1);
    QCOMPARE(QByteArray(sim()->LastError()), error);
    QVERIFY(handleOf(kPhone) != 0);
}

// ---- scenario features --------------------------------------------------------------------------------------

namespace {

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, so that a client that checks certificates
// must refuse it.
class UntrustedTlsServer {
public:
    UntrustedTlsServer() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        m_context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_context, certificate);
        SSL_CTX_use_PrivateKey(m_context, key);
        X509_free(certificate);
        EVP_PKEY_free(key);

        m_listen = listenOnLoopback(&m_port);
        m_thread = std::thread([this] {
            for (;;) {
                int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0)
                    return;
                SSL* ssl = SSL_new(m_context);
                SSL_set_fd(ssl, fd);
                SSL_accept(ssl); // the client gives up on the certificate
                SSL_free(ssl);
                ::close(fd);
            }
        });
    }
    ~UntrustedTlsServer() {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
        SSL_CTX_free(m_context);
    }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    SSL_CTX* m_context = nullptr;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace

void TestDeviceLib::scheduledArrivalAndUpgrade() {
    const char* json = "{\"databaseUpgradeMs\": 0, \"devices\": [{\"id\": 9, \"name\": \"Late\", \"mode\": 2, "
                       "\"arriveMs\": 40, \"departMs\": 120}]}";
    QCOMPARE(sim()->LoadScenario(json), 0);
    Notifications n;
    n.registerNow();
    QCOMPARE(sim()->WaitIdle(5000), 0);
    // The library's own clock brings the arrival and the departure.
    QTRY_COMPARE_WITH_TIMEOUT(n.text(), QStringLiteral("A2 D"), 5000);
    n.unregisterNow();

    std::atomic<int> calls{0};
    MRRegisterDatabaseUpgradeCallback([](void* user) { ++*static_cast<std::atomic<int>*>(user); }, &calls);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    MRRegisterDatabaseUpgradeCallback(nullptr, nullptr);
    QCOMPARE(calls.load(), 1);
}

void TestDeviceLib::httpsChecksTheCertificate() {
    UntrustedTlsServer server;
    Bench bench(Firmware{server.url("/fw.ipsw"), std::string(40, '0'), 100});
    QVERIFY(bench.ready);
    Trace trace;
    QCOMPARE(bench.restore(trace), int(MRErrorNetwork));
    QCOMPARE(trace.text(), QStringLiteral("D> D=5"));
    QVERIFY2(trace.lastDescription.find("certificate") != std::string::npos, trace.lastDescription.c_str());
    QVERIFY(!exists(bench.package()));
}

void TestDeviceLib::downloadsGoThroughTheProxy() {
    LoopbackHttpServer proxy;
    proxy.serve("/fw/fw.ipsw", m_good);
    // A host that does not resolve: only the proxy can fetch it.
    Bench bench(Firmware{"http://firmware.invalid/fw/fw.ipsw", sha1Hex(m_good), m_good.size()});
    QVERIFY(bench.ready);
    MRProxyInfo info{};
    std::snprintf(info.host, sizeof info.host, "127.0.0.1");
    info.port = proxy.port();
    info.kind = 1;
    MRSetProxy(&info);
    Trace trace;
    const int result = bench.restore(trace);
    MRSetProxy(nullptr);
    QCOMPARE(result, 0);
    const auto requests = proxy.requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(text(requests[0].proxiedHost), QStringLiteral("firmware.invalid"));
}

void TestDeviceLib::builtInScenarioRepairsOffline() {
    const QString runtime = qEnvironmentVariable("MENDRA_RUNTIME_DIR");
    if (runtime.isEmpty())
        QSKIP("MENDRA_RUNTIME_DIR is not set");
    const char* json = "{\"timing\": {\"enterRecoveryMs\": 20, \"restoreMs\": 20}, "
                       "\"firmwareFile\": \"${LIBDIR}/DemoFirmware.json\", "
                       "\"devices\": [{\"id\": 1, \"name\": \"iPhone\", \"productType\": \"iPhone12,1\"}]}";
    QCOMPARE(sim()->LoadScenario(json), 0);
    QCOMPARE(sim()->WaitIdle(5000), 0);
    const MRDeviceRef phone = handleOf(1);
    QCOMPARE(MRGetFirmwareCount(phone), 1);
    TempDir downloads;
    MRSetDownloadFolder(downloads.path.c_str());
    MRSelectFirmware(phone, 0);
    Trace trace;
    QCOMPARE(MRRestore(phone, MROptionStandard, Trace::callback, &trace), 0);
    QCOMPARE(trace.text(), kWholeRun);
    QVERIFY(exists(downloads.file("DemoFirmware_17.0_Restore.ipsw")));
}

// A scenario file named by the environment replaces the built-in one when the library starts; the test that
// sets it runs this function alone.
void TestDeviceLib::scenarioFromEnvironment() {
    if (qEnvironmentVariableIsEmpty("MENDRA_DEVICE_SCENARIO"))
        QSKIP("no scenario file is named (MENDRA_DEVICE_SCENARIO)");
    Notifications n;
    n.registerNow();
    QCOMPARE(sim()->WaitIdle(5000), 0);
    QCOMPARE(n.text(), QStringLiteral("A1 A0"));
    const MRSimDeviceState pad = stateOf(31);
    QCOMPARE(pad.present, 1);
    QCOMPARE(text(MRGetDeviceName(pad.handle)), QStringLiteral("Test pad"));
    QCOMPARE(text(MRGetDeviceInfo(pad.handle)), QStringLiteral("Test pad, 64 GB"));
    QCOMPARE(MRGetFirmwareCount(pad.handle), 2);
    const MRFirmwareEntry* entry = MRGetFirmwareEntry(pad.handle, 1);
    QVERIFY(entry);
    QCOMPARE(text(entry->version), QStringLiteral("2.0"));
    QCOMPARE(text(entry->url), QStringLiteral("https://127.0.0.1:1/pad-2.0.ipsw"));
    QCOMPARE(stateOf(32).present, 1);
    QCOMPARE(stateOf(33).present, 0);
    n.unregisterNow();
}

QTEST_GUILESS_MAIN(TestDeviceLib)
#include "tst_devicelib.moc"
