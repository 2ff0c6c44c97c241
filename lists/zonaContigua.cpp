#include "lists/zonaContigua.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

#ifdef Q_OS_LINUX
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zonaMemoria {

namespace {

#ifdef Q_OS_LINUX
// From this size on a stretch asks for huge pages: filling it then takes one page fault per 2 MB
// instead of one per 4 kB, which is most of the cost of writing 100,000 rows.
constexpr std::size_t DesdePaginasGrandes = std::size_t(2) << 20;

void pedirPaginasGrandes(void* datos, std::size_t bytes)
{
    if (bytes >= DesdePaginasGrandes)
        madvise(datos, bytes, MADV_HUGEPAGE);
}

// The stretches freed last, kept mapped for the next list to fill: a search that follows another
// writes into pages the system has already mapped and zeroed once, instead of faulting in and
// zeroing fresh ones. At most a few stretches and so many bytes in all; any other is handed back.
constexpr std::size_t GuardadosComoMucho = std::size_t(64) << 20;
constexpr std::size_t TramosGuardados = 4;

struct Tramo
{
    void* datos = nullptr;
    std::size_t bytes = 0;
};

class Guardados
{
public:
    // Keeps a freed stretch when there is room for it.
    bool guardar(void* datos, std::size_t bytes)
    {
        const std::lock_guard cerrojo(m_cerrojo);
        if (m_bytes + bytes > GuardadosComoMucho)
            return false;
        for (Tramo& tramo : m_tramos) {
            if (!tramo.datos) {
                tramo = {datos, bytes};
                m_bytes += bytes;
                return true;
            }
        }
        return false;
    }
    // The largest kept stretch of at most bytes bytes, no longer kept; none when there is none.
    Tramo tomar(std::size_t bytes)
    {
        const std::lock_guard cerrojo(m_cerrojo);
        Tramo* mayor = nullptr;
        for (Tramo& tramo : m_tramos) {
            if (tramo.datos && tramo.bytes <= bytes && (!mayor || tramo.bytes > mayor->bytes))
                mayor = &tramo;
        }
        if (!mayor)
            return {};
        m_bytes -= mayor->bytes;
        return std::exchange(*mayor, Tramo {});
    }
    std::size_t bytes()
    {
        const std::lock_guard cerrojo(m_cerrojo);
        return m_bytes;
    }

private:
    std::mutex m_cerrojo;
    std::array<Tramo, TramosGuardados> m_tramos {};
    std::size_t m_bytes = 0;
};

// Never destroyed: stretches are freed until the very end of the program.
Guardados& guardados()
{
    static auto* const unicos = new Guardados;
    return *unicos;
}

// The C library hands a large freed block back to the system, or trims the top of its heap, as it
// sees fit, and the next search then faults in and zeroes afresh the memory the list view and its
// rows just freed: one search in a few paid for megabytes of new pages. From the first list on,
// blocks under 16 MB come from the heap, and up to 32 MB freed at its top stay for the next search.
void conservarMemoriaLiberada()
{
    [[maybe_unused]] static const bool hecho = [] {
        mallopt(M_MMAP_THRESHOLD, 16 << 20);
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        return true;
    }();
}
#endif

} // namespace

std::size_t bytesGuardados()
{
#ifdef Q_OS_LINUX
    return guardados().bytes();
#else
    return 0;
#endif
}

std::size_t redondear(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    // A large stretch ends on a huge page's edge, so that shrinking it never splits one.
    static const auto pagina = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t unidad = bytes >= DesdePaginasGrandes ? DesdePaginasGrandes : pagina;
    return (bytes + unidad - 1) / unidad * unidad;
#else
    return bytes;
#endif
}

void* reservar(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    conservarMemoriaLiberada();
    // A stretch freed before, grown to the size asked: its pages stay mapped, the rest is new.
    if (const Tramo guardado = guardados().tomar(bytes); guardado.datos) {
        void* datos
            = guardado.bytes == bytes ? guardado.datos : mremap(guardado.datos, guardado.bytes, bytes, MREMAP_MAYMOVE);
        if (datos != MAP_FAILED) {
            pedirPaginasGrandes(datos, bytes);
            return datos;
        }
        munmap(guardado.datos, guardado.bytes);
    }
    // Address space only: nothing is committed until a page is first written.
    void* datos = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (datos == MAP_FAILED)
        throw std::bad_alloc();
    pedirPaginasGrandes(datos, bytes);
    return datos;
#else
    void* datos = std::malloc(bytes);
    if (!datos)
        throw std::bad_alloc();
    return datos;
#endif
}

void* redimensionar(void* datos, std::size_t antes, std::size_t despues)
{
#ifdef Q_OS_LINUX
    // The system moves the pages, not their contents.
    void* nuevos = mremap(datos, antes, despues, MREMAP_MAYMOVE);
    if (nuevos == MAP_FAILED)
        throw std::bad_alloc();
    pedirPaginasGrandes(nuevos, despues);
    return nuevos;
#else
    Q_UNUSED(antes);
    void* nuevos = std::realloc(datos, despues);
    if (!nuevos)
        throw std::bad_alloc();
    return nuevos;
#endif
}

void liberar(void* datos, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (!guardados().guardar(datos, bytes))
        munmap(datos, bytes);
#else
    Q_UNUSED(bytes);
    std::free(datos);
#endif
}

} // namespace zonaMemoria
