"""What the stand-ins of the macOS programs share: the call record, the process list and the
Photoshop rule. Imported by the scripts next to it; not a program itself."""
import os

PHOTOSHOP_ONEKI = b"Adobe Photoshop"
MACOS = b"/Contents/MacOS/"


def kaydet(ad, argumanlar):
    """Appends one line "name<TAB>arg1<TAB>arg2..." to the file named by LK_TAKLIT_KAYIT.

    One write per call with O_APPEND, so calls from parallel processes do not mix."""
    yol = os.environ.get("LK_TAKLIT_KAYIT")
    if not yol:
        return
    satir = b"\t".join([ad.encode()] + [os.fsencode(a) for a in argumanlar]) + b"\n"
    fd = os.open(yol, os.O_WRONLY | os.O_APPEND | os.O_CREAT | os.O_CLOEXEC, 0o666)
    try:
        os.write(fd, satir)
    finally:
        os.close(fd)


def cikis_kodu(degisken):
    """The exit status an environment knob asks for; 0 when unset or unreadable."""
    try:
        return int(os.environ.get(degisken, "0"))
    except ValueError:
        return 0


def kok_icinde_mi(yol):
    """With LK_TAKLIT_KOK set, only executables below that folder count, so that tests
    running in parallel do not see each other's stand-in Photoshop."""
    kok = os.environ.get("LK_TAKLIT_KOK")
    if not kok:
        return True
    kok = os.fsencode(kok).rstrip(b"/") + b"/"
    return yol.startswith(kok)


def calisan_programlar():
    """(pid, executable path as bytes) of every process whose executable can be read now.

    Processes end while we look: each one that vanishes or cannot be read is skipped."""
    try:
        girdiler = os.listdir(b"/proc")
    except OSError:
        return
    for g in girdiler:
        if not g.isdigit():
            continue
        try:
            yol = os.readlink(b"/proc/" + g + b"/exe")
        except OSError:
            continue  # gone, a kernel thread, a zombie, or not ours to read
        if kok_icinde_mi(yol):
            yield int(g), yol


def photoshop_mu(yol):
    """The same rule the application uses on a line of `ps -axo comm=`."""
    yer = yol.rfind(MACOS)
    if yer < 0:
        return False
    once, sonra = yol[:yer], yol[yer + len(MACOS):]
    return once.endswith(b".app") and sonra.startswith(PHOTOSHOP_ONEKI) and b"/" not in sonra
