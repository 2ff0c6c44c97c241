#include "lists/filasLista.h"

#include <algorithm>
#include <limits>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Asks the system to back a large buffer with huge pages: filling it then takes one page fault
// per 2 MB instead of one per 4 kB, which is most of the cost of writing 100,000 rows.
void pedirPaginasGrandes(const void* datos, qsizetype bytes)
{
#ifdef Q_OS_LINUX
    const auto pagina = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr inicio = (quintptr(datos) + pagina - 1) & ~(pagina - 1);
    const quintptr fin = (quintptr(datos) + quintptr(bytes)) & ~(pagina - 1);
    if (fin > inicio)
        madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_HUGEPAGE);
#else
    Q_UNUSED(datos);
    Q_UNUSED(bytes);
#endif
}

} // namespace

void FilasLista::vaciar()
{
    m_texto = QByteArray();
    m_celdas = QList<Tramo>();
    m_filas = QList<Registro>();
    m_colores = {QColor()};
}

quint16 FilasLista::indiceColor(const QColor& color)
{
    if (!color.isValid())
        return 0;
    qsizetype indice = m_colores.indexOf(color);
    if (indice < 0) {
        // A list uses a handful of colours; past the index's range they could not be told apart.
        if (m_colores.size() > std::numeric_limits<quint16>::max())
            throw std::bad_alloc();
        indice = m_colores.size();
        m_colores.append(color);
    }
    return quint16(indice);
}

FilasLista::Registro FilasLista::registroDe(const FilaLista& fila)
{
    Registro registro;
    registro.primeraCelda = quint32(m_celdas.size());
    registro.celdas = 1 + int(fila.textos.size());
    registro.color = indiceColor(fila.color);
    registro.marcada = fila.marcada;
    m_celdas.append(escribir(fila.clave.toUtf8()));
    for (const QString& texto : fila.textos)
        m_celdas.append(escribir(texto.toUtf8()));
    return registro;
}

void FilasLista::agregar(const FilaLista& fila)
{
    m_filas.append(registroDe(fila));
}

void FilasLista::insertar(int posicion, const FilaLista& fila)
{
    m_filas.insert(posicion, registroDe(fila));
}

void FilasLista::anexar(const FilasLista& otras)
{
    const quint32 desplazamientoCeldas = quint32(m_celdas.size());
    m_celdas.reserve(m_celdas.size() + otras.m_celdas.size());
    for (const Tramo& tramo : otras.m_celdas)
        m_celdas.append(escribir(QByteArrayView(otras.m_texto).sliced(tramo.inicio, tramo.longitud)));
    m_filas.reserve(m_filas.size() + otras.m_filas.size());
    for (Registro registro : otras.m_filas) {
        registro.primeraCelda += desplazamientoCeldas;
        registro.color = indiceColor(otras.m_colores.at(registro.color));
        m_filas.append(registro);
    }
}

QByteArrayView FilasLista::celda(int posicion, int indice) const
{
    const Registro& registro = m_filas.at(posicion);
    if (indice < 0 || indice >= registro.celdas)
        return {};
    const Tramo& tramo = m_celdas.at(registro.primeraCelda + indice);
    return QByteArrayView(m_texto).sliced(tramo.inicio, tramo.longitud);
}

FilaLista FilasLista::fila(int posicion) const
{
    const Registro& registro = m_filas.at(posicion);
    FilaLista fila;
    fila.clave = clave(posicion);
    fila.textos.reserve(std::max(0, registro.celdas - 1));
    for (int columna = 0; columna + 1 < registro.celdas; ++columna)
        fila.textos.append(texto(posicion, columna));
    fila.marcada = registro.marcada;
    fila.color = color(posicion);
    return fila;
}

std::vector<FilaLista> FilasLista::todas() const
{
    std::vector<FilaLista> filas;
    filas.reserve(size_t(numero()));
    for (int i = 0; i < numero(); ++i)
        filas.push_back(fila(i));
    return filas;
}

void FilasLista::colorear(int posicion, const QColor& color)
{
    m_filas[posicion].color = indiceColor(color);
}

void FilasLista::establecerTexto(int posicion, int columna, QStringView texto)
{
    Registro& registro = m_filas[posicion];
    const int indice = columna + 1;
    if (indice >= registro.celdas) {
        // The row grows: its cells move to the end, followed by empty ones up to the column.
        const quint32 primera = quint32(m_celdas.size());
        for (int i = 0; i < registro.celdas; ++i)
            m_celdas.append(m_celdas.at(registro.primeraCelda + i));
        m_celdas.resize(primera + indice + 1);
        registro.primeraCelda = primera;
        registro.celdas = indice + 1;
    }
    // The old text stays in the buffer unused until the rows are emptied.
    m_celdas[registro.primeraCelda + indice] = escribir(texto.toUtf8());
}

void FilasLista::reordenar(const std::vector<int>& orden)
{
    QList<Registro> ordenadas;
    ordenadas.reserve(qsizetype(orden.size()));
    for (const int i : orden)
        ordenadas.append(m_filas.at(i));
    m_filas = std::move(ordenadas);
}

void FilasLista::reservarEspacio()
{
    // Room for a million rows of the lists' usual size; a longer list grows its buffers as usual.
    constexpr qsizetype Filas = 1024 * 1024;
    m_texto.reserve(32 * Filas);
    m_celdas.reserve(4 * Filas);
    m_filas.reserve(Filas);
    pedirPaginasGrandes(m_texto.constData(), m_texto.capacity());
    pedirPaginasGrandes(m_celdas.constData(), m_celdas.capacity() * qsizetype(sizeof(Tramo)));
    pedirPaginasGrandes(m_filas.constData(), m_filas.capacity() * qsizetype(sizeof(Registro)));
}

void FilasLista::ajustarEspacio()
{
    m_texto.squeeze();
    m_celdas.squeeze();
    m_filas.squeeze();
}

void FilasLista::nuevaFila()
{
    Registro registro;
    registro.primeraCelda = quint32(m_celdas.size());
    m_filas.append(registro);
}

void FilasLista::agregarCelda(QByteArrayView utf8)
{
    m_celdas.append(escribir(utf8));
    ++m_filas.last().celdas;
}

void FilasLista::agregarCelda(QByteArrayView prefijo, QByteArrayView utf8)
{
    m_celdas.append(escribir(prefijo, utf8));
    ++m_filas.last().celdas;
}

FilasLista::Tramo FilasLista::escribir(QByteArrayView utf8, QByteArrayView resto)
{
    const quint64 longitud = quint64(utf8.size()) + quint64(resto.size());
    // Cells are addressed with 32 bits: 4 GB of text is more than any list can show.
    if (quint64(m_texto.size()) + longitud > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    const Tramo tramo {quint32(m_texto.size()), quint32(longitud)};
    m_texto.append(utf8);
    m_texto.append(resto);
    return tramo;
}
