// The libfprint 2 reader. Every library call runs on the user-interface thread;
// the library's callbacks reach a Core that outlives the reader while an
// operation is still under way, so a late callback never touches a deleted object.

// GLib's headers use a word that Qt defines as a macro; take it away meanwhile.
#pragma push_macro("signals")
#undef signals
#include <fprint.h>
#pragma pop_macro("signals")

#include "platform/devices/FingerprintLibfprint.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace devices {

// The state shared by the reader and the library's callbacks, which get it as their data pointer.
// At most one library operation runs at a time, marked by busy; a request made meanwhile is kept
// in pending, and the finishing callback starts it. The reader frees the core in its destructor
// when idle; otherwise it clears owner, and the callback that ends the operation frees the core.
struct FingerprintLibfprint::Core
{
    FingerprintLibfprint *owner = nullptr; // null once the reader is gone
    FpContext *context = nullptr;
    FpDevice *device = nullptr; // a reference of ours, or null with no reader
    // Made anew for each operation and dropped by endOperation, since a cancelled one would stop
    // the next operation at once.
    GCancellable *cancellable = nullptr;
    GPtrArray *gallery = nullptr; // the prints of the identification under way
    guint verifying = 0;          // on a reader without identification: the print compared
    bool open = false;
    bool busy = false;    // a library operation is under way
    bool opening = false; // that operation is the opening of the reader
    // The latest request not yet started; a newer one overwrites it.
    std::function<void()> pending;

    // Starts the waiting request, if there is one. The owner must still exist, as a failure is
    // reported through it.
    void runPending()
    {
        if (!pending) {
            return;
        }
        // Emptied before the call, so the request runs once and the finishing callback does not
        // take it for a newer one.
        auto start = std::exchange(pending, {});
        try {
            start();
        } catch (const std::exception &e) {
            // Reported as a signal because this may be running inside a library callback, where an
            // exception must not pass through C code.
            emit owner->failed(QString::fromUtf8(e.what()));
        }
    }

    // Must come before the next request starts or the core is freed: starting sets busy and a new
    // cancellable, which this would otherwise wipe out.
    void endOperation()
    {
        busy = false;
        if (cancellable) {
            g_object_unref(cancellable);
            cancellable = nullptr;
        }
    }
};

namespace {

using Core = FingerprintLibfprint::Core;

QString errorText(const GError *error)
{
    return error ? QString::fromUtf8(error->message) : u"Unknown fingerprint reader error"_s;
}

bool isCancelled(const GError *error)
{
    return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// What a window tells the user for each of the library's retry reasons.
ScanQuality qualityOf(const GError *error)
{
    // Codes have a meaning only within their error domain, so the domain is checked before the
    // switch.
    if (!error || error->domain != FP_DEVICE_RETRY) {
        return ScanQuality::NoQualityInfo;
    }
    switch (error->code) {
    case FP_DEVICE_RETRY_TOO_SHORT:
        return ScanQuality::NotEnoughFeatures;
    case FP_DEVICE_RETRY_CENTER_FINGER:
        return ScanQuality::NoCentralRegion;
    case FP_DEVICE_RETRY_REMOVE_FINGER:
        return ScanQuality::TooNoisy;
    default:
        return ScanQuality::NoQualityInfo;
    }
}

QImage pictureOf(FpImage *image)
{
    if (!image) {
        return {};
    }
    gsize length = 0;
    const guchar *data = fp_image_get_data(image, &length);
    const int width = int(fp_image_get_width(image));
    const int height = int(fp_image_get_height(image));
    // The picture is read as one byte a pixel with no padding between rows, so fewer than width
    // times height bytes would be read past their end. For 100 by 50 pixels, 5000 bytes are
    // needed.
    if (!data || gsize(width) * gsize(height) > length) {
        return {};
    }
    // The QImage only borrows the library's bytes; the copy lets the picture outlive the image it
    // came from.
    return QImage(data, width, height, width, QImage::Format_Grayscale8).copy();
}

// The print keeps its image, so nothing is released here; no print gives an empty picture.
QImage pictureOf(FpPrint *print)
{
    return pictureOf(print ? fp_print_get_image(print) : nullptr);
}

FpPrint *loadPrint(const QByteArray &stored, GError **error)
{
    return fp_print_deserialize(
        reinterpret_cast<const guchar *>(stored.constData()), gsize(stored.size()), error);
}

// Only for a core with no operation under way, as a callback arriving later would use freed
// memory.
void freeCore(Core *core)
{
    // The handlers were connected with the core as their data, so matching on it removes both,
    // even if something else keeps the context alive.
    if (core->context) {
        g_signal_handlers_disconnect_matched(
            core->context, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, core);
    }
    if (core->device) {
        // Closing waits for the library, and has to come before our reference to the device is
        // given up.
        if (core->open) {
            fp_device_close_sync(core->device, nullptr, nullptr);
        }
        g_object_unref(core->device);
    }
    if (core->context) {
        g_object_unref(core->context);
    }
    delete core;
}

// A callback that finds the reader gone frees what is left.
bool orphaned(Core *core)
{
    if (core->owner) {
        return false;
    }
    freeCore(core);
    return true;
}

// Ends the opening of the reader and starts the request that was waiting for it. If opening
// failed, open stays false, so the next request tries again.
void onOpened(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    GError *error = nullptr;
    const bool opened = fp_device_open_finish(reinterpret_cast<FpDevice *>(source), result, &error);
    core->endOperation();
    core->opening = false;
    core->open = opened;
    if (!orphaned(core)) {
        if (opened) {
            core->runPending();
        } else {
            // The request cannot run without an open reader; it is dropped, and the failure is
            // reported in its place unless the opening was cancelled.
            core->pending = {};
            if (!isCancelled(error)) {
                emit core->owner->failed(errorText(error));
            }
        }
    }
    g_clear_error(&error);
}

// Ends an identification: reports its outcome unless a newer request took its
// place or it was cancelled.
void finishIdentify(Core *core, int index, const QImage &picture, GError *error)
{
    // Done first, because both ways on need an idle core: orphaned() may free it, and runPending()
    // may start a new operation.
    core->endOperation();
    // Taken out of the core before a new identification can store its own gallery there.
    if (GPtrArray *gallery = std::exchange(core->gallery, nullptr)) {
        g_ptr_array_unref(gallery);
    }
    const bool cancelled = isCancelled(error);
    const bool failed = error != nullptr;
    // A retry means the scan was poor, not that the reader failed, so it gets a signal of its own.
    // The identification has ended all the same; another scan takes a new request.
    const bool retry = failed && error->domain == FP_DEVICE_RETRY;
    const ScanQuality quality = qualityOf(error);
    const QString message = errorText(error);
    if (orphaned(core)) {
        return;
    }
    if (core->pending) { // a newer request took this one's place
        core->runPending();
    } else if (cancelled) {
        // ended on purpose: nothing to report
    } else if (retry) {
        emit core->owner->scanRetry(quality);
    } else if (failed) {
        emit core->owner->failed(message);
    } else {
        emit core->owner->identified(index, picture);
    }
}

// Turns the print the library matched into its position in the gallery, or -1 for no match. That
// position is also the one in the caller's list, since startIdentify adds the prints in the same
// order and gives up if one cannot be loaded.
void onIdentified(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    FpPrint *match = nullptr;
    FpPrint *scanned = nullptr;
    GError *error = nullptr;
    fp_device_identify_finish(
        reinterpret_cast<FpDevice *>(source), result, &match, &scanned, &error);
    int index = -1;
    // Has to run before finishIdentify, which releases the gallery. If two stored prints are
    // equal, the first may be the one reported.
    for (guint i = 0; match && core->gallery && i < core->gallery->len; ++i) {
        auto *candidate = static_cast<FpPrint *>(g_ptr_array_index(core->gallery, i));
        if (candidate == match || fp_print_equal(candidate, match)) {
            index = int(i);
            break;
        }
    }
    // Copied before the scanned print is released, as its image goes with it.
    const QImage picture = pictureOf(scanned);
    if (match) {
        g_object_unref(match);
    }
    if (scanned) {
        g_object_unref(scanned);
    }
    finishIdentify(core, index, picture, error);
    g_clear_error(&error);
}

void verifyNext(Core *core);

// A reader that cannot identify compares the prints one by one, a scan each.
void onVerified(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    gboolean match = FALSE;
    FpPrint *scanned = nullptr;
    GError *error = nullptr;
    fp_device_verify_finish(reinterpret_cast<FpDevice *>(source), result, &match, &scanned, &error);
    const QImage picture = pictureOf(scanned);
    if (scanned) {
        g_object_unref(scanned);
    }
    // Goes on only after a clean mismatch with prints left and no newer request. With three prints
    // the positions run 0, 1, 2; after a mismatch at 2, 2 + 1 < 3 is false and the result is -1. A
    // match at the second print ends the series with 1.
    const bool more = !error && !match && core->owner && !core->pending && core->gallery
                      && core->verifying + 1 < core->gallery->len;
    if (more) {
        ++core->verifying;
        // The core stays busy between scans and keeps the same cancellable, so one cancel ends the
        // whole series.
        verifyNext(core);
        return;
    }
    finishIdentify(core, match ? int(core->verifying) : -1, picture, error);
    g_clear_error(&error);
}

// With no print to compare on a reader that cannot identify, a capture still
// tells that a finger was placed.
void onCaptured(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    GError *error = nullptr;
    FpImage *image = fp_device_capture_finish(reinterpret_cast<FpDevice *>(source), result, &error);
    const QImage picture = pictureOf(image);
    if (image) {
        g_object_unref(image);
    }
    // Reported like a finger that matched nothing: index -1, with the picture if there is one.
    finishIdentify(core, -1, picture, error);
    g_clear_error(&error);
}

void verifyNext(Core *core)
{
    fp_device_verify(core->device,
                     static_cast<FpPrint *>(g_ptr_array_index(core->gallery, core->verifying)),
                     core->cancellable,
                     nullptr,
                     nullptr,
                     nullptr,
                     &onVerified,
                     core);
}

// Called for each sample while the enrolment goes on, so the core must not be freed here even when
// the reader is gone; onEnrolled does that. An error here tells of a poor sample, not of the end
// of the enrolment.
void onEnrollProgress(
    FpDevice * /*device*/, gint completed, FpPrint *print, gpointer data, GError *error)
{
    auto *core = static_cast<Core *>(data);
    if (!core->owner) {
        return;
    }
    const ScanQuality quality = error ? qualityOf(error) : ScanQuality::Good;
    emit core->owner->enrollSample(pictureOf(print), quality, int(completed));
}

// Ends the enrolment and hands over the print as bytes, the form loadPrint reads back. A print
// that cannot be serialised counts as a failure, through the same error variable.
void onEnrolled(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    GError *error = nullptr;
    FpPrint *print = fp_device_enroll_finish(reinterpret_cast<FpDevice *>(source), result, &error);
    core->endOperation();
    QByteArray stored;
    if (print) {
        guchar *bytes = nullptr;
        gsize length = 0;
        if (fp_print_serialize(print, &bytes, &length, &error)) {
            stored = QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(length));
        }
        g_free(bytes);
        g_object_unref(print);
    }
    const bool cancelled = isCancelled(error);
    const QString message = errorText(error);
    const bool failed = error != nullptr;
    g_clear_error(&error);

    if (orphaned(core)) {
        return;
    }
    // A newer request wins even over a finished enrolment: the print is then dropped and neither
    // enrolled nor failed is raised.
    if (core->pending) {
        core->runPending();
    } else if (failed) {
        if (!cancelled) {
            emit core->owner->failed(message);
        }
    } else {
        emit core->owner->enrolled(stored);
    }
}

void onDeviceAdded(FpContext * /*context*/, FpDevice *device, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    // The first reader found is the one used; others attached later are left alone.
    if (core->device || !core->owner) {
        return;
    }
    // Our own reference, given back in freeCore. A newly taken device has yet to be opened, which
    // the first request does.
    core->device = static_cast<FpDevice *>(g_object_ref(device));
    core->open = false;
    emit core->owner->deviceConnected();
}

void onDeviceRemoved(FpContext * /*context*/, FpDevice *device, gpointer data)
{
    auto *core = static_cast<Core *>(data);
    if (device != core->device || !core->owner) {
        return;
    }
    emit core->owner->deviceDisconnected();
}

} // namespace

// Connects the handlers before listing the readers, so that one reported during the listing is not
// missed.
FingerprintLibfprint::FingerprintLibfprint()
    : m_core(new Core)
{
    m_core->owner = this;
    m_core->context = fp_context_new();
    g_signal_connect_data(m_core->context,
                          "device-added",
                          reinterpret_cast<GCallback>(&onDeviceAdded),
                          m_core,
                          nullptr,
                          GConnectFlags(0));
    g_signal_connect_data(m_core->context,
                          "device-removed",
                          reinterpret_cast<GCallback>(&onDeviceRemoved),
                          m_core,
                          nullptr,
                          GConnectFlags(0));
    fp_context_enumerate(m_core->context);
    GPtrArray *found = fp_context_get_devices(m_core->context);
    // The added handler may already have taken a reader during the listing; taking one again would
    // leave a reference that is never given back.
    if (found && found->len > 0 && !m_core->device) {
        m_core->device = static_cast<FpDevice *>(g_object_ref(g_ptr_array_index(found, 0)));
    }
    // The library's callbacks arrive through GLib's default main context; Qt's
    // event loop runs it unless Qt was told to use an event loop of its own.
    const auto *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !dispatcher->inherits("QEventDispatcherGlib")) {
        m_pump = new QTimer(this);
        connect(m_pump, &QTimer::timeout, this, [] {
            // FALSE keeps the call from blocking: it handles what is ready and returns, so the
            // interface does not freeze.
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
        });
        m_pump->start(10);
    }
}

FingerprintLibfprint::~FingerprintLibfprint()
{
    // From here on callbacks see the reader as gone. The waiting request is dropped too, as it
    // holds a pointer to this object.
    m_core->owner = nullptr;
    m_core->pending = {};
    if (m_core->busy) {
        // The operation's callback frees the core once the library lets go.
        if (m_core->cancellable) {
            g_cancellable_cancel(m_core->cancellable);
        }
        return;
    }
    freeCore(m_core);
}

// Lists every reader the library knows, while requests go only to the one the core holds.
QList<FingerprintDevice> FingerprintLibfprint::devices()
{
    QList<FingerprintDevice> list;
    GPtrArray *found = fp_context_get_devices(m_core->context);
    for (guint i = 0; found && i < found->len; ++i) {
        auto *device = static_cast<FpDevice *>(g_ptr_array_index(found, i));
        list.append({QString::fromUtf8(fp_device_get_device_id(device)),
                     QString::fromUtf8(fp_device_get_name(device)),
                     QString::fromUtf8(fp_device_get_driver(device))});
    }
    return list;
}

// False also when no reader is attached, even if the bytes themselves are a readable print.
bool FingerprintLibfprint::canLoad(const QByteArray &print) const
{
    GError *error = nullptr;
    FpPrint *loaded = loadPrint(print, &error);
    g_clear_error(&error);
    if (!loaded) {
        return false;
    }
    // A print of another driver or another reader of the same driver cannot
    // be matched on this one.
    const bool ours = m_core->device && fp_print_compatible(loaded, m_core->device);
    g_object_unref(loaded);
    return ours;
}

// The number of samples an enrolment takes, against which the count in enrollSample can be set; 0
// with no reader.
int FingerprintLibfprint::enrollStages()
{
    return m_core->device ? fp_device_get_nr_enroll_stages(m_core->device) : 0;
}

// The one way in for identify and enroll. Only a missing reader throws here; whatever goes wrong
// when the request starts comes through failed(), which may be raised before this returns.
void FingerprintLibfprint::run(std::function<void()> start)
{
    if (!m_core->device) {
        throw FingerprintError("No fingerprint reader is attached.");
    }
    // Stored before the checks below, so whichever callback finishes next finds it. An
    // identification asked for during an enrolment cancels the enrolment, and onEnrolled then
    // starts the identification.
    m_core->pending = std::move(start);
    if (m_core->busy) {
        // An opening goes on: the request waits for it. Anything else gives way.
        if (!m_core->opening && m_core->cancellable) {
            g_cancellable_cancel(m_core->cancellable);
        }
        return;
    }
    // The reader is opened at the first request and stays open between requests.
    if (!m_core->open) {
        m_core->busy = true;
        m_core->opening = true;
        m_core->cancellable = g_cancellable_new();
        fp_device_open(m_core->device, m_core->cancellable, &onOpened, m_core);
        return;
    }
    m_core->runPending();
}

void FingerprintLibfprint::identify(const QList<QByteArray> &gallery)
{
    // The gallery is captured by value because the request may start long after this call has
    // returned.
    run([this, gallery] { startIdentify(gallery); });
}

// Loads every print before it touches the core, so a throw leaves the core idle and ready for
// another request. One print that cannot be loaded fails the whole request.
void FingerprintLibfprint::startIdentify(const QList<QByteArray> &gallery)
{
    GPtrArray *prints = g_ptr_array_new_with_free_func(&g_object_unref);
    for (const QByteArray &stored : gallery) {
        GError *error = nullptr;
        FpPrint *print = loadPrint(stored, &error);
        if (!print) {
            const QString message = errorText(error);
            g_clear_error(&error);
            g_ptr_array_unref(prints);
            throw FingerprintError(message.toStdString());
        }
        g_ptr_array_add(prints, print);
    }
    // Kept until the operation ends: onIdentified looks the match up in it, and verifyNext takes
    // its prints from it.
    m_core->gallery = prints;
    m_core->busy = true;
    m_core->cancellable = g_cancellable_new();
    if (!fp_device_has_feature(m_core->device, FP_DEVICE_FEATURE_IDENTIFY)) {
        if (prints->len > 0) {
            m_core->verifying = 0;
            verifyNext(m_core);
        } else if (fp_device_has_feature(m_core->device, FP_DEVICE_FEATURE_CAPTURE)) {
            fp_device_capture(m_core->device, TRUE, m_core->cancellable, &onCaptured, m_core);
        } else {
            // Nothing to compare and no way to see a finger: the reader waits
            // idle until a gallery comes.
            m_core->endOperation();
            g_ptr_array_unref(std::exchange(m_core->gallery, nullptr));
        }
        return;
    }
    fp_device_identify(m_core->device,
                       prints,
                       m_core->cancellable,
                       nullptr,
                       nullptr,
                       nullptr,
                       &onIdentified,
                       m_core);
}

void FingerprintLibfprint::enroll()
{
    run([this] { startEnroll(); });
}

void FingerprintLibfprint::startEnroll()
{
    // An empty template for the library to fill; the finished print comes back in onEnrolled.
    FpPrint *templ = fp_print_new(m_core->device);
    m_core->busy = true;
    m_core->cancellable = g_cancellable_new();
    fp_device_enroll(m_core->device,
                     templ,
                     m_core->cancellable,
                     &onEnrollProgress,
                     m_core,
                     nullptr,
                     &onEnrolled,
                     m_core);
}

// Drops the waiting request first, or the callback of the cancelled operation would start it. The
// operation ends later, in its callback, which reports nothing for a cancellation; until then the
// core stays busy.
void FingerprintLibfprint::cancel()
{
    m_core->pending = {};
    if (m_core->busy && m_core->cancellable) {
        g_cancellable_cancel(m_core->cancellable);
    }
}

} // namespace devices
