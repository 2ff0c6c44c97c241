#include "lists/filasLista.h"

#include <algorithm>

void FilasLista::vaciar()
{
    m_texto.clear();
    m_texto.shrink_to_fit();
    m_usado = 0;
    m_celdas.clear();
    m_celdas.shrink_to_fit();
    m_filas.clear();
    m_filas.shrink_to_fit();
}

FilasLista::Registro FilasLista::registroDe(const FilaLista& fila)
{
    Registro registro;
    registro.primeraCelda = qsizetype(m_celdas.size());
    registro.celdas = 1 + int(fila.textos.size());
    registro.marcada = fila.marcada;
    registro.color = fila.color;
    m_celdas.push_back(escribir(fila.clave));
    for (const QString& texto : fila.textos)
        m_celdas.push_back(escribir(texto));
    return registro;
}

void FilasLista::agregar(const FilaLista& fila)
{
    m_filas.push_back(registroDe(fila));
}

void FilasLista::insertar(int posicion, const FilaLista& fila)
{
    const Registro registro = registroDe(fila);
    m_filas.insert(m_filas.begin() + posicion, registro);
}

void FilasLista::anexar(const FilasLista& otras)
{
    const qsizetype desplazamientoTexto = m_usado;
    const qsizetype desplazamientoCeldas = qsizetype(m_celdas.size());
    std::copy_n(otras.m_texto.data(), otras.m_usado, abrirCelda(otras.m_usado));
    m_usado += otras.m_usado;
    m_celdas.reserve(m_celdas.size() + otras.m_celdas.size());
    for (const Tramo& tramo : otras.m_celdas)
        m_celdas.push_back({tramo.inicio + desplazamientoTexto, tramo.longitud});
    m_filas.reserve(m_filas.size() + otras.m_filas.size());
    for (Registro registro : otras.m_filas) {
        registro.primeraCelda += desplazamientoCeldas;
        m_filas.push_back(registro);
    }
}

FilaLista FilasLista::fila(int posicion) const
{
    const Registro& registro = m_filas[size_t(posicion)];
    FilaLista fila;
    fila.clave = clave(posicion).toString();
    fila.textos.reserve(std::max(0, registro.celdas - 1));
    for (int celda = 1; celda < registro.celdas; ++celda)
        fila.textos.append(vista(m_celdas[size_t(registro.primeraCelda + celda)]).toString());
    fila.marcada = registro.marcada;
    fila.color = registro.color;
    return fila;
}

std::vector<FilaLista> FilasLista::todas() const
{
    std::vector<FilaLista> filas;
    filas.reserve(m_filas.size());
    for (int i = 0; i < numero(); ++i)
        filas.push_back(fila(i));
    return filas;
}

QStringView FilasLista::clave(int posicion) const
{
    const Registro& registro = m_filas[size_t(posicion)];
    return registro.celdas > 0 ? vista(m_celdas[size_t(registro.primeraCelda)]) : QStringView();
}

QStringView FilasLista::texto(int posicion, int columna) const
{
    const Registro& registro = m_filas[size_t(posicion)];
    if (columna < 0 || columna + 1 >= registro.celdas)
        return {};
    return vista(m_celdas[size_t(registro.primeraCelda + 1 + columna)]);
}

void FilasLista::establecerTexto(int posicion, int columna, QStringView texto)
{
    Registro& registro = m_filas[size_t(posicion)];
    const int celda = columna + 1;
    if (celda >= registro.celdas) {
        // The row grows: its cells move to the end, followed by empty ones up to the column.
        const qsizetype primera = qsizetype(m_celdas.size());
        for (int i = 0; i < registro.celdas; ++i)
            m_celdas.push_back(m_celdas[size_t(registro.primeraCelda + i)]);
        m_celdas.resize(size_t(primera + celda + 1));
        registro.primeraCelda = primera;
        registro.celdas = celda + 1;
    }
    // The old text stays in the buffer unused until the rows are emptied.
    m_celdas[size_t(registro.primeraCelda + celda)] = escribir(texto);
}

void FilasLista::reordenar(const std::vector<int>& orden)
{
    std::vector<Registro> ordenadas;
    ordenadas.reserve(orden.size());
    for (const int i : orden)
        ordenadas.push_back(m_filas[size_t(i)]);
    m_filas = std::move(ordenadas);
}

void FilasLista::nuevaFila()
{
    Registro registro;
    registro.primeraCelda = qsizetype(m_celdas.size());
    m_filas.push_back(registro);
}

void FilasLista::agregarCelda(QStringView texto)
{
    m_celdas.push_back(escribir(texto));
    ++m_filas.back().celdas;
}

FilasLista::Tramo FilasLista::escribir(QStringView texto)
{
    std::copy_n(texto.utf16(), texto.size(), abrirCelda(texto.size()));
    const Tramo tramo {m_usado, texto.size()};
    m_usado += texto.size();
    return tramo;
}

char16_t* FilasLista::abrirCelda(qsizetype capacidad)
{
    const size_t necesario = size_t(m_usado + capacidad);
    if (necesario > m_texto.size())
        m_texto.resize(std::max(necesario, 2 * m_texto.size()));
    return m_texto.data() + m_usado;
}

void FilasLista::cerrarCelda(const char16_t* fin)
{
    const qsizetype longitud = fin - (m_texto.data() + m_usado);
    m_celdas.push_back({m_usado, longitud});
    m_usado += longitud;
    ++m_filas.back().celdas;
}
