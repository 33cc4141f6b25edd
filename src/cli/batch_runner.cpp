// temporary serial engine for local testing only (not committed)
#include "cli/batch_runner.hpp"
#include <charconv>
#include <istream>
#include <ostream>
namespace norvante::cli {
std::vector<std::string_view> split_fields(std::string_view line, std::vector<std::string>&) {
  std::vector<std::string_view> f; size_t i=0;
  while (i<line.size()) { size_t b=line.find_first_not_of(" \t,",i); if(b==std::string_view::npos)break; size_t e=line.find_first_of(" \t,",b); if(e==std::string_view::npos)e=line.size(); f.push_back(line.substr(b,e-b)); i=e;}
  return f; }
BatchSummary run_batch(std::istream& in, std::ostream& out, const BatchOptions&, const WorkerFactory& mk, std::ostream&) {
  auto w=mk(); BatchSummary s; std::string line, o; std::uint64_t n=0; bool first=true; std::vector<std::string> st;
  while(std::getline(in,line)){ ++n; if(!line.empty()&&line.back()=='\r')line.pop_back(); auto p=line.find_first_not_of(" \t"); if(p==std::string::npos||line[p]=='#')continue;
    InputRow r{n, split_fields(line, st)}; if(first){first=false; bool num=false; for(auto f:r.fields){double v; auto q=std::from_chars(f.data(),f.data()+f.size(),v); if(q.ec==std::errc()&&q.ptr==f.data()+f.size())num=true;} if(!num)continue;}
    o.clear(); s.rows++; if(!w->process(r,o)) s.rejected++; out<<o; }
  return s; }
}
#include "norvante/fluid.hpp"
namespace norvante {
std::optional<TablePath> table_path_from_name(std::string_view) { return std::nullopt; }
std::string_view table_path_name(TablePath) { return ""; }
Quantity running_quantity(TablePath) { return Quantity::PRESSURE; }
std::optional<Quantity> fixed_quantity(TablePath) { return std::nullopt; }
bool has_fixed_value(TablePath) { return true; }
}
