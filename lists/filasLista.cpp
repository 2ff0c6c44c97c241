#include "lists/filasLista.h"

#include "base/formatoNumeros.h"
#include "platform/core/error.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// Texts are addressed with 32 bits: 4 GB of text is more than any list can show.
constexpr quint64 TextoComoMucho = std::numeric_limits<quint32>::max();

// A text's length before its bytes, seven bits a byte, the last byte without its top bit.
qsizetype escribirLongitud(char* destino, qsizetype longitud)
{
    qsizetype escritos = 0;
    for (; longitud >= 0x80; longitud >>= 7)
        destino[escritos++] = char(0x80 | (longitud & 0x7f));
    destino[escritos++] = char(longitud);
    return escritos;
}

qsizetype bytesDeLongitud(qsizetype longitud)
{
    qsizetype bytes = 1;
    for (; longitud >= 0x80; longitud >>= 7)
        ++bytes;
    return bytes;
}

// A column's texts are looked up among those it already holds while at most half of them are new,
// checked every so many texts, and until it holds this many distinct ones: past that, a column of
// names or descriptions that hardly repeat pays for the look-ups without saving memory.
constexpr qsizetype TextosPorRevision = 4096;
constexpr qsizetype DistintosComoMucho = qsizetype(1) << 18;

// A quick hash of a text's bytes, read eight at a time, for the tables of a column's repeated texts:
// an even spread of their slots, at a fraction of the cost of a general-purpose hash.
size_t huellaDe(QByteArrayView texto)
{
    constexpr quint64 Mezcla = 0x9e3779b97f4a7c15ULL;
    const auto mezclar = [](quint64 huella, quint64 palabra) {
        huella = (huella ^ palabra) * 0xff51afd7ed558ccdULL;
        return huella ^ (huella >> 32);
    };
    const auto leer64 = [](const char* bytes) {
        quint64 palabra = 0;
        std::memcpy(&palabra, bytes, sizeof palabra);
        return palabra;
    };
    const auto leer32 = [](const char* bytes) {
        quint32 palabra = 0;
        std::memcpy(&palabra, bytes, sizeof palabra);
        return quint64(palabra);
    };
    const char* bytes = texto.data();
    const qsizetype longitud = texto.size();
    quint64 huella = quint64(longitud) * Mezcla;
    if (longitud >= 8) {
        qsizetype leidos = 0;
        for (; leidos + 8 <= longitud; leidos += 8)
            huella = mezclar(huella, leer64(bytes + leidos));
        // The last bytes, within the last eight (read again when the length is no multiple of 8).
        if (leidos < longitud)
            huella = mezclar(huella, leer64(bytes + longitud - 8));
    } else if (longitud >= 4) {
        huella = mezclar(huella, leer32(bytes) | (leer32(bytes + longitud - 4) << 32));
    } else if (longitud > 0) {
        huella = mezclar(huella,
                         quint64(uchar(bytes[0])) | (quint64(uchar(bytes[longitud / 2])) << 8)
                             | (quint64(uchar(bytes[longitud - 1])) << 16));
    }
    return size_t(mezclar(huella, Mezcla));
}

// dd/mm/yyyy, the year in four digits.
QString textoFecha(const QDate& fecha)
{
    int anio = 0;
    int mes = 0;
    int dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    const char16_t texto[10]
        = {char16_t(u'0' + dia / 10),         char16_t(u'0' + dia % 10),        u'/',
           char16_t(u'0' + mes / 10),         char16_t(u'0' + mes % 10),        u'/',
           char16_t(u'0' + anio / 1000 % 10), char16_t(u'0' + anio / 100 % 10), char16_t(u'0' + anio / 10 % 10),
           char16_t(u'0' + anio % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

} // namespace

QString textoDe(const ValorLista& valor)
{
    struct
    {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 numero) const { return QString::number(numero); }
        QString operator()(double numero) const { return formatoNumeros::texto(numero); }
        QString operator()(const QDate& fecha) const { return textoFecha(fecha); }
        QString operator()(const QString& texto) const { return texto; }
    } texto;
    return std::visit(texto, valor);
}

qint32 codigoDeRegistro(const FilaLista& fila)
{
    if (!fila.codigo || *fila.codigo < std::numeric_limits<qint32>::min()
        || *fila.codigo > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("No coinciden los tipos: la fila no lleva el código de un registro."));
    return qint32(*fila.codigo);
}

void FilasLista::vaciar()
{
    m_repetidos.clear();
    m_texto.vaciar();
    m_celdas.vaciar();
    m_grandes.vaciar();
    m_tramosLejanos.vaciar();
    m_marcas.vaciar();
    m_orden.vaciar();
    m_inicioFila = 0;
}

quint32 FilasLista::celdaAparte(Tipo tipo, quint64 bits)
{
    if (m_grandes.numero() > qsizetype(MascaraValor))
        throw std::bad_alloc();
    const quint32 celda = Celda(tipo, quint64(m_grandes.numero()));
    m_grandes.anadir(bits);
    return celda;
}

void FilasLista::agregarEntero(qint64 valor)
{
    if (enteroDe(Celda(Tipo::Entero, quint64(valor))) == valor)
        m_celdas.anadir(Celda(Tipo::Entero, quint64(valor)));
    else
        m_celdas.anadir(celdaAparte(Tipo::EnteroGrande, quint64(valor)));
}

void FilasLista::agregarReal(double valor)
{
    quint64 bits = 0;
    std::memcpy(&bits, &valor, sizeof bits);
    m_celdas.anadir(celdaAparte(Tipo::Real, bits));
}

void FilasLista::agregarFecha(const QDate& fecha)
{
    if (!fecha.isValid()) {
        agregarNulo();
        return;
    }
    const qint64 dia = fecha.toJulianDay();
    if (dia >= 0 && dia <= qint64(MascaraValor))
        m_celdas.anadir(Celda(Tipo::Fecha, quint64(dia)));
    else
        m_celdas.anadir(celdaAparte(Tipo::FechaLejana, quint64(dia)));
}

void FilasLista::ponerEnTabla(TextosRepetidos& tabla, quint32 celda, quint32 huella)
{
    const size_t mascara = tabla.casillas.size() - 1;
    size_t casilla = huella & mascara;
    while (tabla.casillas[casilla].celda != 0)
        casilla = (casilla + 1) & mascara;
    tabla.casillas[casilla] = {celda, huella};
}

Q_ALWAYS_INLINE quint32 FilasLista::escribirTexto(QByteArrayView utf8)
{
    const qsizetype longitud = utf8.size();
    // The usual text, shorter than 128 bytes, has a length of one byte.
    const qsizetype bytesLongitud = longitud < 0x80 ? 1 : bytesDeLongitud(longitud);
    const qsizetype inicio = m_texto.numero();
    if (quint64(inicio) + quint64(bytesLongitud) + quint64(longitud) > TextoComoMucho)
        throw std::bad_alloc();
    char* destino = m_texto.anadirSinValor(bytesLongitud + longitud);
    if (bytesLongitud == 1)
        *destino++ = char(longitud);
    else
        destino += escribirLongitud(destino, longitud);
    if (longitud > 0)
        std::memcpy(destino, utf8.data(), size_t(longitud));
    return celdaTexto(inicio, longitud);
}

// Inlined into agregarTexto, as escribirTexto is: a call each would cost a text as much as its look-up.
Q_ALWAYS_INLINE quint32 FilasLista::textoDeTabla(TextosRepetidos& tabla, QByteArrayView utf8)
{
    const auto huella = quint32(huellaDe(utf8));
    // One probe finds the text, or the free slot where it goes.
    if (!tabla.casillas.empty()) {
        const size_t mascara = tabla.casillas.size() - 1;
        for (size_t casilla = huella & mascara;; casilla = (casilla + 1) & mascara) {
            Casilla& enTabla = tabla.casillas[casilla];
            if (enTabla.celda == 0) {
                // At most half full, so that a look-up ends soon: past that, the table grows first.
                if (2 * size_t(tabla.distintos + 1) > tabla.casillas.size())
                    break;
                ++tabla.distintos;
                enTabla = {escribirTexto(utf8), huella};
                return enTabla.celda;
            }
            if (enTabla.huella == huella) {
                const QByteArrayView guardado = utf8De(enTabla.celda);
                if (guardado.size() == utf8.size()
                    && std::memcmp(guardado.data(), utf8.data(), size_t(utf8.size())) == 0)
                    return enTabla.celda;
            }
        }
    }
    const quint32 celda = escribirTexto(utf8);
    agrandarTabla(tabla);
    ponerEnTabla(tabla, celda, huella);
    return celda;
}

void FilasLista::agrandarTabla(TextosRepetidos& tabla)
{
    ++tabla.distintos;
    const std::vector<Casilla> casillas = std::exchange(
        tabla.casillas, std::vector<Casilla>(std::bit_ceil(std::max<size_t>(64, 4 * size_t(tabla.distintos)))));
    for (const Casilla& casilla : casillas) {
        if (casilla.celda != 0)
            ponerEnTabla(tabla, casilla.celda, casilla.huella);
    }
}

void FilasLista::agregarTexto(QByteArrayView utf8)
{
    if (m_repetidos.empty())
        m_repetidos.resize(size_t(m_columnas) + 1);
    TextosRepetidos& repetidos = m_repetidos[size_t(m_celdas.numero() - m_inicioFila)];
    if (repetidos.activa && ++repetidos.vistos % TextosPorRevision == 0
        && (2 * repetidos.distintos > repetidos.vistos || repetidos.distintos > DistintosComoMucho))
        repetidos = TextosRepetidos {{}, 0, 0, false};
    m_celdas.anadir(repetidos.activa ? textoDeTabla(repetidos, utf8) : escribirTexto(utf8));
}

quint32 FilasLista::celdaTextoLejano(qsizetype inicio, qsizetype longitud)
{
    if (m_tramosLejanos.numero() > qsizetype(MascaraValor))
        throw std::bad_alloc();
    const quint32 celda = Celda(Tipo::TextoLejano, quint64(m_tramosLejanos.numero()));
    m_tramosLejanos.anadir({quint32(inicio + bytesDeLongitud(longitud)), quint32(longitud)});
    return celda;
}

QByteArrayView FilasLista::utf8De(quint32 celda) const
{
    if (tipoDe(celda) == Tipo::TextoLejano) {
        const Tramo tramo = m_tramosLejanos[qsizetype(celda & MascaraValor)];
        return QByteArrayView(m_texto.datos() + tramo.inicio, tramo.longitud);
    }
    const char* texto = m_texto.datos() + (celda & MascaraValor);
    qsizetype longitud = 0;
    for (int desplazamiento = 0;; desplazamiento += 7) {
        const auto byte = uchar(*texto++);
        longitud |= qsizetype(byte & 0x7f) << desplazamiento;
        if (byte < 0x80)
            break;
    }
    return QByteArrayView(texto, longitud);
}

ValorLista FilasLista::valorDe(quint32 celda) const
{
    switch (tipoDe(celda)) {
    case Tipo::Nulo:
        return {};
    case Tipo::Entero:
        return enteroDe(celda);
    case Tipo::EnteroGrande:
        return qint64(m_grandes[qsizetype(celda & MascaraValor)]);
    case Tipo::Real: {
        double numero = 0;
        std::memcpy(&numero, &m_grandes[qsizetype(celda & MascaraValor)], sizeof numero);
        return numero;
    }
    case Tipo::Fecha:
        return QDate::fromJulianDay(qint64(celda & MascaraValor));
    case Tipo::FechaLejana:
        return QDate::fromJulianDay(qint64(m_grandes[qsizetype(celda & MascaraValor)]));
    case Tipo::Texto:
    case Tipo::TextoLejano:
        return QString::fromUtf8(utf8De(celda));
    }
    return {};
}

std::optional<qint64> FilasLista::codigo(int posicion) const
{
    const ValorLista clave = valorDe(celda(almacenada(posicion), 0));
    if (const qint64* numero = std::get_if<qint64>(&clave))
        return *numero;
    return std::nullopt;
}

ValorLista FilasLista::valor(int posicion, int columna) const
{
    if (columna < 0 || columna >= m_columnas)
        return {};
    return valorAlmacenado(almacenada(posicion), columna);
}

QString FilasLista::texto(int posicion, int columna) const
{
    if (columna < 0 || columna >= m_columnas)
        return {};
    const quint32 valor = celda(almacenada(posicion), columna + 1);
    // The usual cell, a text, without a variant on the way.
    if (tipoDe(valor) == Tipo::Texto)
        return QString::fromUtf8(utf8De(valor));
    return textoDe(valorDe(valor));
}

FilasLista::Identidad FilasLista::identidad(int almacenadaEn, int columna) const
{
    static_assert(Celda(Tipo::Nulo, 0) == Identidad::Nula);
    const quint32 valor = celda(almacenadaEn, columna + 1);
    const Tipo tipo = tipoDe(valor);
    if (tipo == Tipo::Texto || tipo == Tipo::TextoLejano)
        return {valor, true, utf8De(valor)};
    // A number stored apart has a word of its own: equal ones are told equal by their keys.
    return {valor, false, {}};
}

FilaLista FilasLista::filaAlmacenada(int almacenadaEn) const
{
    FilaLista fila;
    const ValorLista clave = valorDe(celda(almacenadaEn, 0));
    if (const qint64* numero = std::get_if<qint64>(&clave))
        fila.codigo = *numero;
    fila.valores.reserve(m_columnas);
    for (int columna = 0; columna < m_columnas; ++columna)
        fila.valores.append(valorAlmacenado(almacenadaEn, columna));
    fila.marcada = m_marcas[almacenadaEn] != 0;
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

void FilasLista::agregarValor(const ValorLista& valor)
{
    struct
    {
        FilasLista& filas;
        void operator()(std::monostate) const { filas.agregarNulo(); }
        void operator()(qint64 numero) const { filas.agregarEntero(numero); }
        void operator()(double numero) const { filas.agregarReal(numero); }
        void operator()(const QDate& fecha) const { filas.agregarFecha(fecha); }
        void operator()(const QString& texto) const { filas.agregarTexto(texto.toUtf8()); }
    } agregar {*this};
    std::visit(agregar, valor);
}

void FilasLista::escribirFila(const FilaLista& fila)
{
    m_marcas.anadir(fila.marcada ? 1 : 0);
    m_inicioFila = m_celdas.numero();
    if (fila.codigo)
        agregarEntero(*fila.codigo);
    else
        agregarNulo();
    for (int columna = 0; columna < m_columnas; ++columna)
        agregarValor(fila.valor(columna));
}

void FilasLista::agregar(const FilaLista& fila)
{
    m_orden.anadir(quint32(m_marcas.numero()));
    escribirFila(fila);
}

void FilasLista::insertar(int posicion, const FilaLista& fila)
{
    m_orden.insertar(posicion, quint32(m_marcas.numero()));
    escribirFila(fila);
}

void FilasLista::anexar(const FilasLista& otras)
{
    Q_ASSERT(otras.m_columnas == m_columnas);
    // The other rows' texts and numbers follow these ones whole: their cells move by the same
    // distances, a text that ends up further than a cell can point by its stretch.
    if (quint64(m_texto.numero()) + quint64(otras.m_texto.numero()) > TextoComoMucho
        || m_grandes.numero() + otras.m_grandes.numero() > qsizetype(MascaraValor))
        throw std::bad_alloc();
    const qsizetype desplazamientoTexto = m_texto.numero();
    const quint32 desplazamientoGrandes = quint32(m_grandes.numero());
    const quint32 desplazamientoLejanos = quint32(m_tramosLejanos.numero());
    const quint32 desplazamientoFilas = quint32(m_marcas.numero());
    m_texto.anadir(otras.m_texto.datos(), otras.m_texto.numero());
    m_grandes.anadir(otras.m_grandes.datos(), otras.m_grandes.numero());
    Tramo* lejanos = m_tramosLejanos.anadirSinValor(otras.m_tramosLejanos.numero());
    for (qsizetype i = 0; i < otras.m_tramosLejanos.numero(); ++i) {
        lejanos[i] = otras.m_tramosLejanos[i];
        lejanos[i].inicio += quint32(desplazamientoTexto);
    }
    quint32* celdas = m_celdas.anadirSinValor(otras.m_celdas.numero());
    for (qsizetype i = 0; i < otras.m_celdas.numero(); ++i) {
        const quint32 celda = otras.m_celdas[i];
        switch (tipoDe(celda)) {
        case Tipo::Texto:
            celdas[i] = celdaTexto(desplazamientoTexto + qsizetype(celda & MascaraValor), otras.utf8De(celda).size());
            break;
        case Tipo::TextoLejano:
            celdas[i] = celda + desplazamientoLejanos;
            break;
        case Tipo::EnteroGrande:
        case Tipo::Real:
        case Tipo::FechaLejana:
            celdas[i] = celda + desplazamientoGrandes;
            break;
        default:
            celdas[i] = celda;
            break;
        }
    }
    m_marcas.anadir(otras.m_marcas.datos(), otras.m_marcas.numero());
    quint32* orden = m_orden.anadirSinValor(otras.m_orden.numero());
    for (qsizetype i = 0; i < otras.m_orden.numero(); ++i)
        orden[i] = otras.m_orden[i] + desplazamientoFilas;
}

void FilasLista::reordenar(const std::vector<int>& orden)
{
    // The indexes are copied aside and written back in their new order, in the same buffer: a
    // fresh one would be faulted in page by page on every sort.
    const std::vector<quint32> anteriores(m_orden.datos(), m_orden.datos() + m_orden.numero());
    for (size_t i = 0; i < orden.size(); ++i)
        m_orden[qsizetype(i)] = anteriores[size_t(orden[i])];
}

void FilasLista::reservarEspacio()
{
    // Room for a million rows of the lists' usual size; a longer list grows its buffers in place.
    constexpr qsizetype Filas = 1024 * 1024;
    // Largest first: each takes the largest stretch a list freed that fits its room (see
    // zonaMemoria), so that a search that follows another reuses the same buffers' pages.
    m_texto.reservar(128 * Filas);
    m_celdas.reservar(qsizetype(m_columnas + 1) * Filas);
    m_orden.reservar(Filas);
    m_marcas.reservar(Filas);
}

void FilasLista::ajustarEspacio()
{
    m_repetidos.clear();
    m_texto.ajustar();
    m_celdas.ajustar();
    m_grandes.ajustar();
    m_tramosLejanos.ajustar();
    m_marcas.ajustar();
    m_orden.ajustar();
}
