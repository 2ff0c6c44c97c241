// Writes, at build time, the C++ source of modDefinicion::tablasDelEsquema(): every table that the
// schema's scripts create, in their order, with its columns in theirs, as SQLite itself reads them
// from the scripts run on a database in memory. The program then knows its tables and columns
// without reading any script or building any database when it starts.
//   planora_tablas_bd <source to write> <script>...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace {

struct CierreBase
{
    void operator()(sqlite3* bd) const { sqlite3_close(bd); }
};
struct FinConsulta
{
    void operator()(sqlite3_stmt* consulta) const { sqlite3_finalize(consulta); }
};
using Base = std::unique_ptr<sqlite3, CierreBase>;
using Consulta = std::unique_ptr<sqlite3_stmt, FinConsulta>;

struct Tabla
{
    std::string nombre;
    std::vector<std::string> columnas;
};

// Fails with SQLite's words for what went wrong on bd.
[[noreturn]] void fallo(sqlite3* bd, const std::string& que)
{
    throw std::runtime_error(que + ": " + sqlite3_errmsg(bd));
}

std::string leerFichero(const std::string& ruta)
{
    std::ifstream fichero(ruta, std::ios::binary);
    if (!fichero)
        throw std::runtime_error("no se puede leer " + ruta);
    std::ostringstream texto;
    texto << fichero.rdbuf();
    return texto.str();
}

Consulta preparar(sqlite3* bd, const char* sql)
{
    sqlite3_stmt* consulta = nullptr;
    if (sqlite3_prepare_v2(bd, sql, -1, &consulta, nullptr) != SQLITE_OK)
        fallo(bd, sql);
    return Consulta(consulta);
}

// The text of the first column of each row of consulta.
std::vector<std::string> primeraColumna(sqlite3* bd, sqlite3_stmt* consulta)
{
    std::vector<std::string> valores;
    int rc;
    while ((rc = sqlite3_step(consulta)) == SQLITE_ROW)
        valores.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(consulta, 0)));
    if (rc != SQLITE_DONE)
        fallo(bd, sqlite3_sql(consulta));
    return valores;
}

std::vector<Tabla> tablasDe(const std::vector<std::string>& guiones)
{
    sqlite3* abierta = nullptr;
    const int rc = sqlite3_open(":memory:", &abierta);
    const Base bd(abierta);
    if (rc != SQLITE_OK)
        fallo(bd.get(), "no se puede abrir una base en memoria");
    for (const std::string& guion : guiones) {
        if (sqlite3_exec(bd.get(), leerFichero(guion).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fallo(bd.get(), guion);
    }
    // In the order of creation; SQLite's own tables (the AUTOINCREMENT counters) are not the schema's.
    const Consulta nombres = preparar(bd.get(),
                                      "SELECT name FROM sqlite_schema WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    const Consulta columnas = preparar(bd.get(), "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    std::vector<Tabla> tablas;
    for (std::string& nombre : primeraColumna(bd.get(), nombres.get())) {
        sqlite3_reset(columnas.get());
        sqlite3_bind_text(columnas.get(), 1, nombre.c_str(), -1, SQLITE_TRANSIENT);
        tablas.push_back({std::move(nombre), primeraColumna(bd.get(), columnas.get())});
    }
    return tablas;
}

// A C++ string literal of text: bytes outside printable ASCII in octal, which takes no more than
// three digits, so that a digit after it stays a digit.
std::string literal(const std::string& texto)
{
    std::string resultado = "\"";
    for (const unsigned char c : texto) {
        if (c == '"' || c == '\\') {
            resultado += '\\';
            resultado += char(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
            resultado += octal;
        } else {
            resultado += char(c);
        }
    }
    return resultado + '"';
}

std::string fuente(const std::vector<Tabla>& tablas)
{
    std::ostringstream texto;
    texto << "// Written at build time by planora_tablas_bd (database/tool/tablas.cpp) from the schema's\n"
             "// scripts: not to be edited.\n"
             "#include \"updater/modDefinicion.h\"\n\n"
             "namespace modDefinicion {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < tablas.size(); ++i) {
        texto << "constexpr const char* columnas" << i << "[] = {\n";
        for (const std::string& columna : tablas[i].columnas)
            texto << "    " << literal(columna) << ",\n";
        texto << "};\n\n";
    }
    texto << "constexpr platform::db::RequiredTable esquema[] = {\n";
    for (std::size_t i = 0; i < tablas.size(); ++i)
        texto << "    {" << literal(tablas[i].nombre) << ", columnas" << i << "},\n";
    texto << "};\n\n} // namespace\n\n"
             "std::span<const platform::db::RequiredTable> tablasDelEsquema()\n{\n    return esquema;\n}\n\n"
             "} // namespace modDefinicion\n";
    return texto.str();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "Uso: planora_tablas_bd <fuente> <guion>...\n";
        return 2;
    }
    try {
        const std::vector<Tabla> tablas = tablasDe(std::vector<std::string>(argv + 2, argv + argc));
        // The source would not compile: said here, with the reason.
        if (tablas.empty())
            throw std::runtime_error("los guiones no crean ninguna tabla");
        std::ofstream salida(argv[1], std::ios::binary | std::ios::trunc);
        salida << fuente(tablas);
        salida.close();
        if (!salida)
            throw std::runtime_error(std::string("no se puede escribir ") + argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "planora_tablas_bd: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
