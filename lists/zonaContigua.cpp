#include "lists/zonaContigua.h"

#include <cstdlib>

#ifdef Q_OS_LINUX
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
#endif

} // namespace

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
    munmap(datos, bytes);
#else
    Q_UNUSED(bytes);
    std::free(datos);
#endif
}

} // namespace zonaMemoria
