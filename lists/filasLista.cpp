#include "lists/filasLista.h"

#include <algorithm>

void FilasLista::vaciar()
{
    m_texto.vaciar();
    m_celdas.vaciar();
    m_filas.vaciar();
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
    registro.primeraCelda = quint32(m_celdas.numero());
    registro.celdas = 1 + int(fila.textos.size());
    registro.color = indiceColor(fila.color);
    registro.marcada = fila.marcada;
    m_celdas.anadir(escribir(fila.clave.toUtf8()));
    for (const QString& texto : fila.textos)
        m_celdas.anadir(escribir(texto.toUtf8()));
    return registro;
}

void FilasLista::agregar(const FilaLista& fila)
{
    m_filas.anadir(registroDe(fila));
}

void FilasLista::insertar(int posicion, const FilaLista& fila)
{
    m_filas.insertar(posicion, registroDe(fila));
}

void FilasLista::anexar(const FilasLista& otras)
{
    // The other rows' texts follow these ones whole: their cells move by the same distance.
    const quint64 desplazamientoTexto = quint64(m_texto.numero());
    if (desplazamientoTexto + quint64(otras.m_texto.numero()) > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    const quint32 desplazamientoCeldas = quint32(m_celdas.numero());
    m_texto.anadir(otras.m_texto.datos(), otras.m_texto.numero());
    Tramo* celdas = m_celdas.anadirSinValor(otras.m_celdas.numero());
    for (qsizetype i = 0; i < otras.m_celdas.numero(); ++i) {
        celdas[i] = otras.m_celdas[i];
        celdas[i].inicio += quint32(desplazamientoTexto);
    }
    Registro* filas = m_filas.anadirSinValor(otras.m_filas.numero());
    for (qsizetype i = 0; i < otras.m_filas.numero(); ++i) {
        filas[i] = otras.m_filas[i];
        filas[i].primeraCelda += desplazamientoCeldas;
        filas[i].color = indiceColor(otras.m_colores.at(filas[i].color));
    }
}

FilaLista FilasLista::fila(int posicion) const
{
    const Registro& registro = m_filas[posicion];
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
        const quint32 primera = quint32(m_celdas.numero());
        for (int i = 0; i < registro.celdas; ++i)
            m_celdas.anadir(m_celdas[registro.primeraCelda + i]);
        m_celdas.redimensionar(primera + indice + 1);
        registro.primeraCelda = primera;
        registro.celdas = indice + 1;
    }
    // The old text stays in the buffer unused until the rows are emptied.
    m_celdas[registro.primeraCelda + indice] = escribir(texto.toUtf8());
}

void FilasLista::reordenar(const std::vector<int>& orden)
{
    // The records are copied aside and written back in their new order, in the same buffer: a
    // fresh one would be faulted in page by page on every sort.
    const std::vector<Registro> anteriores(m_filas.datos(), m_filas.datos() + m_filas.numero());
    for (size_t i = 0; i < orden.size(); ++i)
        m_filas[qsizetype(i)] = anteriores[size_t(orden[i])];
}

void FilasLista::reservarEspacio()
{
    // Room for a million rows of the lists' usual size; a longer list grows its buffers in place.
    constexpr qsizetype Filas = 1024 * 1024;
    m_texto.reservar(32 * Filas);
    m_celdas.reservar(4 * Filas);
    m_filas.reservar(Filas);
}

void FilasLista::ajustarEspacio()
{
    m_texto.ajustar();
    m_celdas.ajustar();
    m_filas.ajustar();
}
