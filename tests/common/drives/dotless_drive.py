"""A drive that refuses names beginning with a dot, as a network share that vetoes them does.

Usage: dotless_drive.py SOURCE MOUNTPOINT

Mounts the folder SOURCE on MOUNTPOINT through FUSE (Debian's python3-fusepy) and passes every operation through,
with the owners and modes SOURCE's own disk keeps, except that nothing whose name begins with a dot can be made
there: a file, folder, link or node made, or a file renamed or linked to such a name, fails with "Permission
denied". It returns once the drive is mounted and goes on in the background until the drive is unmounted
(fusermount -u MOUNTPOINT).
"""

import errno
import os
import sys

import fusepy


def refused(path):
    return os.path.basename(path).startswith(".")


class Dotless(fusepy.Operations):
    use_ns = True

    def __init__(self, source):
        self.source = os.path.realpath(source)

    def _real(self, path):
        return self.source + path

    def _refuse(self, path):
        if refused(path):
            raise fusepy.FuseOSError(errno.EACCES)

    def access(self, path, mode):
        if not os.access(self._real(path), mode):
            raise fusepy.FuseOSError(errno.EACCES)

    def getattr(self, path, fh=None):
        st = os.fstat(fh) if fh is not None else os.lstat(self._real(path))
        keys = ("st_mode", "st_nlink", "st_uid", "st_gid", "st_size", "st_atime_ns", "st_mtime_ns", "st_ctime_ns")
        attrs = {key.replace("_ns", ""): getattr(st, key) for key in keys}
        return attrs

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._real(path))

    def readlink(self, path):
        return os.readlink(self._real(path))

    def statfs(self, path):
        st = os.statvfs(self._real(path))
        keys = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files", "f_flag",
                "f_frsize", "f_namemax")
        return {key: getattr(st, key) for key in keys}

    def chmod(self, path, mode):
        os.chmod(self._real(path), mode)

    def chown(self, path, uid, gid):
        os.lchown(self._real(path), uid, gid)

    def utimens(self, path, times=None):
        os.utime(self._real(path), ns=times, follow_symlinks=False)

    def mknod(self, path, mode, dev):
        self._refuse(path)
        os.mknod(self._real(path), mode, dev)

    def mkdir(self, path, mode):
        self._refuse(path)
        os.mkdir(self._real(path), mode)

    def symlink(self, target, source):
        self._refuse(target)
        os.symlink(source, self._real(target))

    def link(self, target, source):
        self._refuse(target)
        os.link(self._real(source), self._real(target))

    def rename(self, old, new):
        self._refuse(new)
        os.rename(self._real(old), self._real(new))

    def unlink(self, path):
        os.unlink(self._real(path))

    def rmdir(self, path):
        os.rmdir(self._real(path))

    def create(self, path, mode, fi=None):
        self._refuse(path)
        return os.open(self._real(path), os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)

    def open(self, path, flags):
        return os.open(self._real(path), flags & ~(os.O_CREAT | os.O_EXCL))

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        return os.pwrite(fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is not None:
            os.ftruncate(fh, length)
        else:
            os.truncate(self._real(path), length)

    def flush(self, path, fh):
        pass

    def fsync(self, path, datasync, fh):
        os.fsync(fh)

    def release(self, path, fh):
        os.close(fh)


if __name__ == "__main__":
    fusepy.FUSE(Dotless(sys.argv[1]), sys.argv[2], nothreads=True, foreground=False, hard_remove=True, allow_other=True,
                default_permissions=True)
