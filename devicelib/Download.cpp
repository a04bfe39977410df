#include "FileWork.h"

#include "ExtraCa.h"
#include "FileTree.h"
#include "PackageFile.h"
#include "deviceapi/zUZArovadu.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <memory>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mr {
namespace {

void initCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

// The partial file the download writes to, as it was found or made.
struct Partial {
    int fd = -1;
    uint64_t size = 0;
    bool made = false;  // made by this download, not resumed
    std::string beside; // the name it was made under while something else held the partial's own
};

std::string cannotWrite(const std::string& path, int cause) {
    return "Cannot write " + path + ": " + std::strerror(cause);
}

// Makes a file of this user's alone where nothing stands; the error number, or 0.
int makeFile(const std::string& path, int* fd) {
    *fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    return *fd < 0 ? errno : 0;
}

// The partial file of an earlier run, or a new one; never through a link. Only a partial file that is this user's
// alone is resumed. A new one is made where nothing stands; while something else holds the name (a link, a pipe, a
// file another account owns, may write or holds another name of), it is made beside that under a name of its own,
// so that nothing there is removed before the new file has shown what the folder is.
bool openPartial(const std::string& path, Partial* partial, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && isOwnAlone(st)) {
        ::fcntl(fd, F_SETFL, O_APPEND);
        partial->fd = fd;
        partial->size = uint64_t(st.st_size);
        return true;
    }
    if (fd >= 0)
        ::close(fd);
    int made = makeFile(path, &fd);
    for (int attempt = 0; made == EEXIST && attempt < 16; ++attempt) {
        // Not a hidden name: some shares refuse names that begin with a dot.
        partial->beside = randomName((path + "-").c_str());
        made = makeFile(partial->beside, &fd);
    }
    if (made) {
        *error = cannotWrite(partial->beside.empty() ? path : partial->beside, made);
        partial->beside.clear();
        return false;
    }
    partial->fd = fd;
    partial->made = true;
    return true;
}

// A partial file made beside the one in the way takes its name, which replaces whatever held it.
StepResult takePartialName(Partial& partial, const std::string& path) {
    if (std::rename(partial.beside.c_str(), path.c_str()) == 0) {
        partial.beside.clear();
        return StepResult::ok();
    }
    const int error = errno;
    // Where the folder is shared like /tmp, another account's file there is theirs to remove.
    if (error == EPERM || error == EACCES)
        return StepResult::error(MRErrorOthersFile, "The partial download " + path +
                                                        " may be changed by another account and cannot be replaced: " +
                                                        std::strerror(error));
    return StepResult::error(MRErrorWrite, cannotWrite(path, error));
}

// A partial file that is not written to: one this download made is removed again, where its name still leads to it.
void dropPartial(Partial& partial, const std::string& path) {
    const std::string& name = partial.beside.empty() ? path : partial.beside;
    struct stat made, named;
    const bool looked = ::fstat(partial.fd, &made) == 0;
    // Closed first: a network share keeps a file removed while open under a name of its own until it is closed.
    ::close(partial.fd);
    partial.fd = -1;
    if (partial.made && looked && ::lstat(name.c_str(), &named) == 0 && made.st_dev == named.st_dev &&
        made.st_ino == named.st_ino)
        ::unlink(name.c_str());
}

// A download that began on https stays on https: a redirect may not take it to plain http.
const char* redirectProtocols(const std::string& url) {
    return ::strncasecmp(url.c_str(), "https://", 8) == 0 ? "https" : "http,https";
}

struct Transfer {
    FILE* file = nullptr;
    uint64_t offset = 0; // bytes already in the partial file when this request started
    uint64_t written = 0;
    uint64_t expected = 0;
    int writeErrno = 0;
    Job* job = nullptr;
    const ProgressFn* progress = nullptr;
    bool progressVetoed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, t->file) != bytes) {
        t->writeErrno = errno ? errno : EIO;
        return 0;
    }
    t->written += bytes;
    return bytes;
}

int transferProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->job->stopRequested())
        return 1;
    if (dlnow <= 0)
        return 0;
    uint64_t total = t->expected ? t->expected : (dltotal > 0 ? t->offset + uint64_t(dltotal) : 0);
    if (!(*t->progress)(t->offset + uint64_t(dlnow), total)) {
        t->progressVetoed = true;
        return 1;
    }
    return 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Runs one request on a multi handle so that a stop wakes the poll at once instead of at the next callback.
CURLcode perform(CURL* easy, Job& job) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi.get(), easy);
    job.setTransfer(multi.get());
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi.get(), &running);
        if (mc != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done)
            break;
        if (job.stopRequested()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    job.setTransfer(nullptr);
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

std::string byteCount(uint64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

} // namespace

StepResult downloadPackage(const DownloadRequest& request, Job& job, const ProgressFn& progress,
                           const PartialCheck& check, FileId* written) {
    initCurlOnce();
    const std::string part = request.target + ".part";
    const ExtraCa extraCa(request.extraCaFile);
    bool retriedFromZero = false;

    for (;;) {
        Partial opened;
        std::string openError;
        if (!openPartial(part, &opened, &openError))
            return StepResult::error(MRErrorWrite, openError);
        // Before a byte is fetched, and before what held the partial's name is replaced.
        StepResult admitted = check(opened.fd);
        if (admitted.code == 0 && !opened.beside.empty())
            admitted = takePartialName(opened, part);
        if (admitted.code) {
            dropPartial(opened, part);
            return admitted;
        }
        const int fd = opened.fd;
        uint64_t offset = opened.size;
        if (request.expectedSize && offset > request.expectedSize) {
            // Not ours to resume: more than the whole package.
            if (::ftruncate(fd, 0) != 0) {
                const int error = errno;
                ::close(fd);
                return StepResult::error(MRErrorWrite, "Cannot write " + part + ": " + std::strerror(error));
            }
            offset = 0;
        }
        uint64_t received = offset;
        struct stat partial {};
        if (request.expectedSize && offset == request.expectedSize) {
            ::fstat(fd, &partial);
            ::close(fd);
        } else {
            FILE* file = ::fdopen(fd, "ab");
            if (!file) {
                const int error = errno;
                ::close(fd);
                return StepResult::error(MRErrorWrite, "Cannot write " + part + ": " + std::strerror(error));
            }
            std::setvbuf(file, nullptr, _IOFBF, 1 << 20);

            Transfer t;
            t.file = file;
            t.offset = offset;
            t.expected = request.expectedSize;
            t.job = &job;
            t.progress = &progress;

            std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
            char errorText[CURL_ERROR_SIZE] = {0};
            CURL* e = easy.get();
            curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(request.url));
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 60L);
            curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
            curl_easy_setopt(e, CURLOPT_USERAGENT, "zUZArovadu/1.0");
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
            curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, transferProgress);
            curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
            if (offset)
                curl_easy_setopt(e, CURLOPT_RESUME_FROM_LARGE, curl_off_t(offset));
            extraCa.applyTo(e);
            std::string proxy, proxyUser, proxyPassword;
            if (!request.proxy.host.empty()) {
                proxy = "http://" + request.proxy.host + ":" + std::to_string(request.proxy.port);
                proxyUser = request.proxy.user;
                proxyPassword = request.proxy.password;
                curl_easy_setopt(e, CURLOPT_PROXY, proxy.c_str());
                if (!proxyUser.empty()) {
                    curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.c_str());
                    curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxyPassword.c_str());
                }
            }

            CURLcode result = perform(e, job);
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            // A partial file removed while it was written (its folder deleted, say) took the bytes with it: a
            // failure of this computer's disk, not of the connection.
            const bool removed = ::fstat(::fileno(file), &partial) == 0 && partial.st_nlink == 0;
            bool closed = std::fclose(file) == 0;
            if (!closed && result == CURLE_OK) {
                result = CURLE_WRITE_ERROR;
                t.writeErrno = errno;
            }

            received = offset + t.written;
            if (job.stopRequested() || t.progressVetoed)
                return StepResult::stopped();
            if (removed)
                return StepResult::error(MRErrorWrite, "Cannot write " + part + ": it was removed during the download");
            if (result == CURLE_HTTP_RETURNED_ERROR && status == 416 && offset && !retriedFromZero) {
                // The server cannot continue our partial file; start over once.
                ::unlink(part.c_str());
                retriedFromZero = true;
                continue;
            }
            if (result == CURLE_RANGE_ERROR && offset && !retriedFromZero) {
                ::unlink(part.c_str());
                retriedFromZero = true;
                continue;
            }
            switch (result) {
            case CURLE_OK:
                break;
            case CURLE_HTTP_RETURNED_ERROR:
                return StepResult::error(MRErrorHttp, "The server answered HTTP " + std::to_string(status));
            case CURLE_PARTIAL_FILE:
                return StepResult::error(MRErrorShortBody, "The connection closed after " + byteCount(received) +
                                                               " of " + byteCount(request.expectedSize));
            case CURLE_WRITE_ERROR:
                return StepResult::error(MRErrorWrite, "Cannot write " + part + ": " + std::strerror(t.writeErrno));
            default:
                return StepResult::error(MRErrorNetwork, errorText[0] ? errorText : curl_easy_strerror(result));
            }
        }

        if (request.expectedSize && received < request.expectedSize)
            return StepResult::error(MRErrorShortBody, "The connection closed after " + byteCount(received) + " of " +
                                                           byteCount(request.expectedSize));
        if (request.expectedSize && received > request.expectedSize) {
            ::unlink(part.c_str());
            return StepResult::error(MRErrorChecksum, "The server sent " + byteCount(received) + " instead of " +
                                                          byteCount(request.expectedSize));
        }
        if (!progress(received, request.expectedSize ? request.expectedSize : received))
            return StepResult::stopped();
        if (std::rename(part.c_str(), request.target.c_str()) != 0)
            return StepResult::error(MRErrorWrite, "Cannot rename " + part + ": " + std::strerror(errno));
        *written = FileId{partial.st_dev, partial.st_ino};
        return StepResult::ok();
    }
}

} // namespace mr
