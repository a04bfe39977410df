/*
 * Turns a scenario written as JSON into a Scenario: its timings, the firmware on offer for each
 * product type and the simulated devices with their faults. parseScenario resets the Scenario to
 * its defaults and hands the parsed tree to a Reader. The Reader reads every field through helpers
 * that fall back to a default and record only the first error in the caller's string. Each stage
 * checks that string before going on. Firmware comes first from an optional separate file and then
 * from the inline "firmware" object, and both add to the same lists.
 */
#include "Scenario.h"

#include "Strings.h"
#include "deviceapi/zUZArovadu.h"

#include <cctype>
#include <cjson/cJSON.h>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace mr {
namespace {

// Lets a unique_ptr free a parsed cJSON tree on every return path, the early failures included.
struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using Json = std::unique_ptr<cJSON, JsonDeleter>;

// Every time of a scenario in milliseconds fits an int: a little over 24 days.
constexpr int64_t kMaxMs = INT_MAX;

// Replaces every ${LIBDIR} with the library folder, percent-encoded when the text is a URL. The
// search resumes after the inserted folder, so a folder name that itself holds the token is not
// expanded again: "${LIBDIR}/a.json" with "/opt/lib" gives "/opt/lib/a.json".
std::string expand(std::string text, const std::string& libraryDir, bool inUrl) {
    const std::string token = "${LIBDIR}";
    const std::string dir = inUrl ? percentEncodePath(libraryDir) : libraryDir;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + dir.size()))
        text.replace(at, token.size(), dir);
    return text;
}

// Holds the library folder for expansion and points at the caller's error string, which every
// helper shares. Helpers return a fallback even after a failure, so callers must check that string
// rather than the returned value.
class Reader {
public:
    Reader(const std::string& libraryDir, std::string* error) : m_dir(libraryDir), m_error(error) {}

    // Only the first failure is kept, so a later message never hides its cause. The false return
    // lets callers write return fail(...).
    bool fail(const std::string& what) {
        if (m_error->empty())
            *m_error = what;
        return false;
    }

    // A missing key gives the fallback without an error. A key of another type records an error
    // and still returns the fallback.
    std::string text(const cJSON* object, const char* key, const std::string& fallback = std::string(),
                     bool inUrl = false) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
        if (!item)
            return fallback;
        if (!cJSON_IsString(item)) {
            fail(std::string("\"") + key + "\" must be a string");
            return fallback;
        }
        return expand(item->valuestring, m_dir, inUrl);
    }

    // A number as an integer from least to most, a fraction cut toward zero; the fallback where it is missing.
    // JSON numbers are doubles of any size: one that the integer cannot hold is refused rather than cast.
    int64_t number(const cJSON* object, const char* key, int64_t fallback, int64_t least, int64_t most) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
        if (!item)
            return fallback;
        if (!cJSON_IsNumber(item)) {
            fail(std::string("\"") + key + "\" must be a number");
            return fallback;
        }
        // most + 1 and least - 1 as doubles: INT64_MAX itself rounds up to 2^63, which no int64_t holds.
        const double value = std::trunc(item->valuedouble);
        // The negated form also refuses NaN, since every comparison with it is false. With least 0
        // and most 100, 100.7 truncates to 100 and passes, while 101 fails.
        if (!(value > double(least) - 1.0 && value < double(most) + 1.0)) {
            fail(std::string("\"") + key + "\" must lie between " + std::to_string(least) + " and " +
                 std::to_string(most));
            return fallback;
        }
        return int64_t(value);
    }

    // Milliseconds from 0 to INT_MAX, so the narrowing to int keeps the value.
    int duration(const cJSON* object, const char* key, int fallback) {
        return int(number(object, key, fallback, 0, kMaxMs));
    }

    // Only a JSON true counts. Missing, false or a non-boolean value gives false and records no
    // error.
    bool flag(const cJSON* object, const char* key) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
        return item && cJSON_IsTrue(item);
    }

    // The step may be given as its index 0 to 4 or as its name, in the order of the names table.
    bool step(const cJSON* object, int* step) {
        static const char* const names[] = {"download", "verify", "unzip", "enterRecovery", "restore"};
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, "step");
        if (cJSON_IsNumber(item) && item->valueint >= 0 && item->valueint <= 4) {
            *step = item->valueint;
            return true;
        }
        if (cJSON_IsString(item)) {
            for (int i = 0; i < 5; ++i) {
                if (std::strcmp(item->valuestring, names[i]) == 0) {
                    *step = i;
                    return true;
                }
            }
        }
        return fail("a fault needs \"step\": download, verify, unzip, enterRecovery or restore");
    }

    // An omitted field takes a default: atPercent 0, code MRErrorDevice and description "Simulated
    // failure". The result also turns false when an earlier error is already recorded.
    bool fault(const cJSON* object, FaultDef* fault) {
        if (!cJSON_IsObject(object))
            return fail("a fault must be an object");
        if (!step(object, &fault->step))
            return false;
        fault->atPercent = int(number(object, "atPercent", 0, 0, 100));
        fault->code = int(number(object, "code", MRErrorDevice, INT_MIN, INT_MAX));
        fault->description = text(object, "description", "Simulated failure");
        fault->depart = flag(object, "depart");
        fault->noFinalReport = flag(object, "noFinalReport");
        fault->repeat = flag(object, "repeat");
        return m_error->empty();
    }

    // The caller supplies the default. It is "change" at the top level, and a device inherits
    // whatever the top level chose.
    bool modeChange(const cJSON* object, bool fallback, bool* reenumerate) {
        std::string how = text(object, "modeChange", fallback ? "reenumerate" : "change");
        if (how != "change" && how != "reenumerate")
            return fail("\"modeChange\" must be \"change\" or \"reenumerate\"");
        *reenumerate = how == "reenumerate";
        return true;
    }

    bool firmwareList(const cJSON* object, Scenario* scenario) {
        if (!cJSON_IsObject(object))
            return fail("\"firmware\" must map product types to lists of entries");
        for (const cJSON* type = object->child; type; type = type->next) {
            if (!cJSON_IsArray(type))
                return fail("the firmware of " + std::string(type->string) + " must be a list");
            // operator[] creates the product type's list even when its array is empty, and appends
            // to the list that an earlier source already filled.
            std::vector<FirmwareDef>& list = scenario->firmware[type->string];
            for (const cJSON* entry = type->child; entry; entry = entry->next) {
                FirmwareDef def;
                def.version = text(entry, "version");
                def.url = text(entry, "url", std::string(), true);
                def.sha1 = text(entry, "sha1");
                // The hash is lowercased so that hex written in either case compares alike.
                for (char& c : def.sha1)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                def.size = uint64_t(number(entry, "size", 0, 0, INT64_MAX));
                if (def.version.empty() || def.url.empty())
                    return fail("a firmware entry needs \"version\" and \"url\"");
                list.push_back(def);
            }
        }
        return m_error->empty();
    }

    // Order matters: the top-level modeChange must be known before the devices, because each
    // device inherits it.
    bool scenario(const cJSON* root, Scenario* scenario) {
        if (!cJSON_IsObject(root))
            return fail("the scenario must be a JSON object");
        bool reenumerate = false;
        if (!modeChange(root, false, &reenumerate))
            return false;
        // Timing keys that are left out keep the values that parseScenario's fresh Scenario holds.
        if (const cJSON* timing = cJSON_GetObjectItemCaseSensitive(root, "timing")) {
            scenario->enterRecoveryMs = duration(timing, "enterRecoveryMs", scenario->enterRecoveryMs);
            scenario->quitRecoveryMs = duration(timing, "quitRecoveryMs", scenario->quitRecoveryMs);
            scenario->restoreMs = duration(timing, "restoreMs", scenario->restoreMs);
            scenario->reenumerateMs = duration(timing, "reenumerateMs", scenario->reenumerateMs);
            scenario->reconnectMs = duration(timing, "reconnectMs", scenario->reconnectMs);
            if (!m_error->empty())
                return false;
        }
        scenario->databaseUpgradeMs = number(root, "databaseUpgradeMs", -1, -1, kMaxMs); // -1: none
        if (!m_error->empty())
            return false;

        std::string firmwareFile = text(root, "firmwareFile");
        if (!firmwareFile.empty()) {
            std::string content, why;
            // A file that cannot be read only prints a warning, but one that reads and holds bad
            // JSON ends the parse.
            if (readTextFile(firmwareFile, &content, &why)) {
                Json included(cJSON_Parse(content.c_str()));
                if (!included)
                    return fail(firmwareFile + " is not valid JSON");
                if (!firmwareList(included.get(), scenario))
                    return false;
            } else {
                // The demo package is optional: without it the device simply has no firmware on offer.
                std::fprintf(stderr, "zUZArovadu: %s\n", why.c_str());
            }
        }
        if (const cJSON* firmware = cJSON_GetObjectItemCaseSensitive(root, "firmware")) {
            if (!firmwareList(firmware, scenario))
                return false;
        }

        // Leaving out "devices" gives a scenario with no devices.
        const cJSON* devices = cJSON_GetObjectItemCaseSensitive(root, "devices");
        if (devices && !cJSON_IsArray(devices))
            return fail("\"devices\" must be a list");
        for (const cJSON* item = devices ? devices->child : nullptr; item; item = item->next) {
            DeviceDef device;
            // A missing id falls back to 0 and is caught by the next check. An id out of range has
            // already recorded its own message, which fail keeps as the first.
            int64_t id = number(item, "id", 0, 1, INT64_MAX);
            if (id <= 0)
                return fail("every device needs a positive \"id\"");
            device.id = uint64_t(id);
            // Each id is compared with the devices accepted before it.
            for (const DeviceDef& other : scenario->devices)
                if (other.id == device.id)
                    return fail("two devices share the id " + std::to_string(id));
            device.name = text(item, "name", "iPhone");
            device.info = text(item, "info");
            device.productType = text(item, "productType");
            device.mode = int(number(item, "mode", 0, 0, 2));
            device.arriveMs = number(item, "arriveMs", 0, -1, kMaxMs);  // -1: plugged in later
            device.departMs = number(item, "departMs", -1, -1, kMaxMs); // -1: stays
            if (!m_error->empty())
                return false;
            if (!modeChange(item, reenumerate, &device.reenumerate))
                return false;
            if (const cJSON* faults = cJSON_GetObjectItemCaseSensitive(item, "faults")) {
                for (const cJSON* f = faults->child; f; f = f->next) {
                    FaultDef fault;
                    if (!this->fault(f, &fault))
                        return false;
                    device.faults.push_back(fault);
                }
            }
            scenario->devices.push_back(device);
        }
        return m_error->empty();
    }

private:
    std::string m_dir;
    std::string* m_error;
};

} // namespace

// Reads the whole file as bytes. Only a failure to open is reported.
bool readTextFile(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// The Scenario is reset before parsing, so its defaults apply to anything left out. After a
// failure it may be partly filled.
bool parseScenario(const std::string& json, const std::string& libraryDir, Scenario* scenario, std::string* error) {
    error->clear();
    *scenario = Scenario();
    Json root(cJSON_Parse(json.c_str()));
    if (!root) {
        *error = "the scenario is not valid JSON";
        return false;
    }
    Reader reader(libraryDir, error);
    return reader.scenario(root.get(), scenario);
}

// The built-in scenario has one device in mode 0 with a plain mode change. Its firmware comes from
// the demo file in the library folder, and a missing file leaves that device with none.
std::string defaultScenarioJson() {
    return R"json({
  "modeChange": "change",
  "timing": {"enterRecoveryMs": 3000, "quitRecoveryMs": 3000, "restoreMs": 10000},
  "firmwareFile": "${LIBDIR}/DemoFirmware.json",
  "devices": [
    {"id": 4184312903729, "name": "iPhone", "info": "iPhone 11 (iPhone12,1)", "productType": "iPhone12,1",
     "mode": 0}
  ]
})json";
}

} // namespace mr
