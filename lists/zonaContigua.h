#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// Memory for the large buffers of the lists, taken straight from the system: a stretch of
// address space that can grow without its contents being copied, whose pages the system maps on
// their first write (huge pages for large stretches, one fault per 2 MB). The last few stretches
// freed, up to 64 MB in all, stay mapped for the next ones to take: what a new stretch holds is
// unspecified until written.
namespace zonaMemoria {

// A stretch of at least bytes bytes; throws std::bad_alloc.
void* reservar(std::size_t bytes);
// The stretch grown or shrunk to despues bytes, its first min(antes, despues) bytes kept; it may
// move. Throws std::bad_alloc and leaves the stretch as it was.
void* redimensionar(void* datos, std::size_t antes, std::size_t despues);
void liberar(void* datos, std::size_t bytes);
// The size a stretch of at least bytes bytes really takes.
std::size_t redondear(std::size_t bytes);
// The bytes of the freed stretches kept for the next ones.
std::size_t bytesGuardados();

} // namespace zonaMemoria

// An array of plain values kept in one stretch of zonaMemoria: appending writes in place, and
// growing moves no element (the system remaps the pages). Copies are deep.
template<typename T> class ZonaContigua
{
    static_assert(std::is_trivially_copyable_v<T>, "the elements are moved as bytes");

public:
    ZonaContigua() = default;
    ZonaContigua(const ZonaContigua& otra) { anadir(otra.datos(), otra.numero()); }
    ZonaContigua(ZonaContigua&& otra) noexcept
        : m_datos(std::exchange(otra.m_datos, nullptr))
        , m_numero(std::exchange(otra.m_numero, 0))
        , m_capacidad(std::exchange(otra.m_capacidad, 0))
    { }
    ZonaContigua& operator=(ZonaContigua otra) noexcept
    {
        std::swap(m_datos, otra.m_datos);
        std::swap(m_numero, otra.m_numero);
        std::swap(m_capacidad, otra.m_capacidad);
        return *this;
    }
    ~ZonaContigua() { vaciar(); }

    qsizetype numero() const { return m_numero; }
    bool vacia() const { return m_numero == 0; }
    qsizetype capacidad() const { return m_capacidad; }
    T* datos() { return m_datos; }
    const T* datos() const { return m_datos; }
    T& operator[](qsizetype i) { return m_datos[i]; }
    const T& operator[](qsizetype i) const { return m_datos[i]; }
    T& ultimo() { return m_datos[m_numero - 1]; }

    void anadir(T valor)
    {
        if (m_numero == m_capacidad)
            crecerHasta(m_numero + 1);
        m_datos[m_numero++] = valor;
    }
    void anadir(const T* valores, qsizetype numero)
    {
        if (numero > 0)
            std::memcpy(static_cast<void*>(anadirSinValor(numero)), valores, std::size_t(numero) * sizeof(T));
    }
    // Room for numero more elements at the end, to be written by the caller.
    T* anadirSinValor(qsizetype numero)
    {
        if (m_capacidad - m_numero < numero)
            crecerHasta(m_numero + numero);
        T* nuevos = m_datos + m_numero;
        m_numero += numero;
        return nuevos;
    }
    void insertar(qsizetype posicion, T valor)
    {
        anadirSinValor(1);
        std::memmove(static_cast<void*>(m_datos + posicion + 1), m_datos + posicion,
                     std::size_t(m_numero - 1 - posicion) * sizeof(T));
        m_datos[posicion] = valor;
    }
    void quitar(qsizetype posicion)
    {
        std::memmove(static_cast<void*>(m_datos + posicion), m_datos + posicion + 1,
                     std::size_t(m_numero - 1 - posicion) * sizeof(T));
        --m_numero;
    }
    // New elements are value-initialised.
    void redimensionar(qsizetype numero)
    {
        if (numero > m_numero) {
            const qsizetype antes = m_numero;
            T* nuevos = anadirSinValor(numero - antes);
            std::fill(nuevos, nuevos + (numero - antes), T {});
        }
        m_numero = numero;
    }

    // Room for capacidad elements in all, without moving them as they are appended.
    void reservar(qsizetype capacidad)
    {
        if (capacidad > m_capacidad)
            cambiarCapacidad(capacidad);
    }
    // Gives the room beyond the elements back to the system.
    void ajustar()
    {
        if (m_numero == 0)
            vaciar();
        else if (zonaMemoria::redondear(bytes(m_numero)) < bytes(m_capacidad))
            cambiarCapacidad(m_numero);
    }
    void vaciar()
    {
        if (m_datos)
            zonaMemoria::liberar(m_datos, bytes(m_capacidad));
        m_datos = nullptr;
        m_numero = 0;
        m_capacidad = 0;
    }

private:
    static std::size_t bytes(qsizetype numero) { return std::size_t(numero) * sizeof(T); }

    void crecerHasta(qsizetype minimo)
    {
        if (minimo > std::numeric_limits<qsizetype>::max() / 2 / qsizetype(sizeof(T)))
            throw std::bad_alloc();
        cambiarCapacidad(std::max(minimo, 2 * m_capacidad));
    }

    void cambiarCapacidad(qsizetype capacidad)
    {
        const std::size_t nuevos = zonaMemoria::redondear(bytes(capacidad));
        void* datos
            = m_datos ? zonaMemoria::redimensionar(m_datos, bytes(m_capacidad), nuevos) : zonaMemoria::reservar(nuevos);
        m_datos = static_cast<T*>(datos);
        m_capacidad = qsizetype(nuevos / sizeof(T));
    }

    T* m_datos = nullptr;
    qsizetype m_numero = 0;
    qsizetype m_capacidad = 0;
};
