/*
 * Wraps a finished workbook stream in an OLE2 compound file built in memory with libgsf. A memory
 * output receives the container, the container receives one child stream named Workbook, and the
 * bytes are read back once the container is closed. Each failing write or close becomes Error, and
 * the GsfPtr deleters drop every GObject reference on any exit, thrown or not.
 */
#include "xls/compound_file.h"

#include "xls/error.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace xls {

namespace {

// Deleter for GsfPtr: it drops the reference the gsf constructor returned instead of freeing
// memory.
struct ObjectUnref {
    void operator()(void *object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, ObjectUnref>;

// Turns a false result into Error, using the output's own error text when it has one.
void check(gboolean ok, GsfOutput *output)
{
    if (ok)
        return;
    const GError *error = gsf_output_error(output);
    throw Error(QStringLiteral("Nie udało się zbudować kontenera pliku XLS: %1")
                    .arg(error ? QString::fromUtf8(error->message) : QStringLiteral("nieznany błąd")));
}

} // namespace

QByteArray compoundFile(const QByteArray &workbookStream)
{
    static std::once_flag initialised;
    // call_once runs gsf_init a single time even when several threads build files at once.
    std::call_once(initialised, gsf_init);

    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    GsfPtr<GsfOutfile> container(gsf_outfile_msole_new(memory.get()));
    GsfPtr<GsfOutput> stream(gsf_outfile_new_child(container.get(), "Workbook", FALSE));
    check(gsf_output_write(stream.get(), size_t(workbookStream.size()), reinterpret_cast<const guint8 *>(workbookStream.constData())),
          stream.get());
    // The stream is closed before the container, so all its bytes are in place when the container
    // writes its directory.
    check(gsf_output_close(stream.get()), stream.get());
    // Closing the container writes its directory and closes the memory beneath it.
    check(gsf_output_close(GSF_OUTPUT(container.get())), GSF_OUTPUT(container.get()));
    const auto *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    // The length is the memory output's size read after the close, so it includes the directory.
    return QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(gsf_output_size(memory.get())));
}

} // namespace xls
