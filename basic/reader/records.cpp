// TYPE ... END TYPE records. A record is read into its fields, each a
// variable (or an array, for an array of records) of its own named by the
// record's name and the field's path ("box.tl.x%"), so running needs
// nothing of records: a whole record assigned, swapped or passed is each of
// its fields assigned, swapped or passed by reference.
#include "basic/program/limits.h"
#include "basic/reader/names.h"
#include "basic/reader/reader_state.h"

namespace vantori::basic {

// TYPE name / field AS type ... / END TYPE
void Reader::ReadType() {
  const int line = Next().line;
  if (sub_ != nullptr) Fail("Illegal in procedure");
  const Token& name = ExpectName();
  if (HasSuffix(name.text)) Fail("Expected: identifier");
  const std::string upper = Upper(name.text);
  if (records_.count(upper) != 0) Fail("Duplicate definition");
  ExpectEndOfStatement();
  std::vector<RecordField> fields;
  for (;;) {
    SkipSeparators();
    if (AtEnd()) Fail("TYPE without END TYPE", line);
    if (AtWord("END") && AtWord("TYPE", 1)) {
      Next();
      Next();
      break;
    }
    const Token& field = ExpectName();
    if (HasSuffix(field.text) || field.text.find('.') != std::string::npos) Fail("Expected: identifier");
    RecordField entry;
    entry.name = BaseKey(field.text);
    for (const RecordField& other : fields) {
      if (other.name == entry.name) Fail("Duplicate definition");
    }
    ReadAsType(entry.type, entry.fixed, &entry.record);
    if (entry.type == Type::kString && entry.fixed == 0 && entry.record.empty()) {
      Fail("Expected: STRING * n");  // a record's strings have a fixed length
    }
    fields.push_back(std::move(entry));
    ExpectEndOfStatement();
  }
  if (fields.empty()) Fail("Element not defined", line);
  record_measures_.emplace(upper, MeasureRecord(fields, line));
  records_.emplace(upper, std::move(fields));
}

// A record's measure from its fields' own, each record among them measured
// when it was declared; past vantrun's bounds it is refused at its TYPE.
Reader::RecordMeasure Reader::MeasureRecord(const std::vector<RecordField>& fields, int line) const {
  static constexpr std::size_t kSizes[] = {0, 2, 4, 4, 8};
  RecordMeasure measure;
  for (const RecordField& field : fields) {
    const std::size_t step = field.name.size() + 1;  // ".name"
    if (field.record.empty()) {
      measure.bytes += field.type == Type::kString ? static_cast<std::size_t>(field.fixed)
                                                   : kSizes[static_cast<int>(field.type)];
      measure.fields += 1;
      measure.path_bytes += step;
    } else {
      const RecordMeasure& inner = record_measures_.at(field.record);
      measure.bytes += inner.bytes;
      measure.fields += inner.fields;
      measure.path_bytes += inner.path_bytes + inner.fields * step;
    }
  }
  if (measure.bytes > kMaxRecordBytes) Fail("Record larger than 65535 bytes", line);
  if (measure.path_bytes > kMaxRecordPathBytes) Fail("Record with too many fields", line);
  return measure;
}

// Every field of `record` down to the numbers and strings, with its path.
void Reader::RecordLeaves(const std::string& record, const std::string& path, std::vector<Leaf>& leaves) const {
  for (const RecordField& field : records_.at(record)) {
    if (!field.record.empty()) {
      RecordLeaves(field.record, path + "." + field.name, leaves);
    } else {
      leaves.push_back(Leaf{path + "." + field.name, field.type, field.fixed});
    }
  }
}

int Reader::RecordSize(const std::string& record) const {
  return static_cast<int>(record_measures_.at(record).bytes);
}

// The record type a name was declared with, if any.
std::string Reader::RecordOf(const std::string& base) const {
  if (const auto local = declared_->find(base); local != declared_->end()) return local->second.record;
  if (const auto global = global_declared_.find(base); sub_ != nullptr && global != global_declared_.end()) {
    return global->second.record;
  }
  return {};
}

// Whether the word ahead names a record (its part before any point).
bool Reader::AtRecordName() const {
  const Token& t = Peek();
  if (t.kind != TokenKind::kWord || t.text[0] == '.') return false;
  const std::string head = t.text.substr(0, t.text.find('.'));
  return !HasSuffix(head) && !IsKeyword(Upper(head)) && !RecordOf(BaseKey(head)).empty();
}

// The token after the place that starts here: a word, its subscripts and a
// field after them.
std::size_t Reader::PlaceEnd() const {
  std::size_t at = pos_ + 1;
  if (at < tokens_.size() && tokens_[at].kind == TokenKind::kSymbol && tokens_[at].text == "(") {
    int depth = 0;
    for (; at < tokens_.size() && tokens_[at].kind != TokenKind::kEndOfLine; ++at) {
      if (tokens_[at].kind != TokenKind::kSymbol) continue;
      if (tokens_[at].text == "(") ++depth;
      if (tokens_[at].text == ")" && --depth == 0) break;
    }
    ++at;
  }
  if (at < tokens_.size() && tokens_[at].kind == TokenKind::kWord && tokens_[at].text[0] == '.') ++at;
  return at;
}

// A variable, an element, a field (a.b.c, a(i).b) or a whole record or
// sub-record, as written where a value or a place is expected.
Reader::PlaceRef Reader::ReadPlace() {
  const Token& written = ExpectName();
  if (written.text[0] == '.') Fail("Expected: identifier", written.line);
  PlaceRef place;
  place.line = written.line;
  const std::size_t dot = written.text.find('.');
  const std::string head = written.text.substr(0, dot);
  const std::string record = HasSuffix(head) ? std::string() : RecordOf(BaseKey(head));
  if (AtSymbol("(")) {
    place.subscripted = true;
    place.indexes = ReadSubscripts();
  }
  if (record.empty()) {
    if (Peek().kind == TokenKind::kWord && Peek().text[0] == '.') Fail("Expected: end-of-statement");
    place.name = NameOf(written.text);
    return place;
  }
  std::string path = dot == std::string::npos ? std::string() : BaseKey(written.text.substr(dot));
  if (place.subscripted && Peek().kind == TokenKind::kWord && Peek().text[0] == '.') {
    if (dot != std::string::npos) Fail("Expected: end-of-statement");
    path = BaseKey(Next().text);
  }
  // Walk the path through the record's fields.
  std::string type = record;
  place.prefix = BaseKey(head);
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t next = path.find('.', at + 1);
    const std::string field = path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const RecordField* found = nullptr;
    for (const RecordField& candidate : records_.at(type)) {
      if (candidate.name == field) found = &candidate;
    }
    if (found == nullptr) Fail("Element not defined", written.line);
    place.prefix += "." + field;
    if (!found->record.empty()) {
      type = found->record;
    } else {
      if (next != std::string::npos) Fail("Element not defined", written.line);
      place.name = Name{found->type, NameKey(place.prefix, found->type), found->fixed};
      return place;
    }
    at = next == std::string::npos ? path.size() : next;
  }
  place.record = type;
  return place;
}

ExprPtr Reader::CloneExpr(const Expr& e) {
  auto copy = std::make_unique<Expr>();
  copy->kind = e.kind;
  copy->type = e.type;
  copy->number = e.number;
  copy->text = e.text;
  copy->slot = e.slot;
  copy->fixed = e.fixed;
  copy->op = e.op;
  copy->builtin = e.builtin;
  copy->procedure = e.procedure;
  copy->by_reference = e.by_reference;
  // A call among the copies is checked once, from the shape its original
  // was read with.
  for (const ExprPtr& arg : e.args) copy->args.push_back(CloneExpr(*arg));
  return copy;
}

std::vector<ExprPtr> Reader::CloneAll(const std::vector<ExprPtr>& exprs) {
  std::vector<ExprPtr> copies;
  for (const ExprPtr& e : exprs) copies.push_back(CloneExpr(*e));
  return copies;
}

// One field of a whole record as a variable or an element.
ExprPtr Reader::LeafExpr(const PlaceRef& place, const Leaf& leaf) {
  auto e = std::make_unique<Expr>();
  const Name name{leaf.type, NameKey(place.prefix + leaf.path, leaf.type), leaf.fixed};
  e->type = leaf.type;
  e->fixed = leaf.fixed;
  if (place.subscripted) {
    e->kind = Expr::Kind::kElement;
    e->slot = ArraySlot(name);
    e->args = CloneAll(place.indexes);
  } else {
    e->kind = Expr::Kind::kVariable;
    e->slot = ScalarSlot(name);
  }
  return e;
}

Target Reader::LeafTarget(const PlaceRef& place, const Leaf& leaf) {
  Target target;
  const Name name{leaf.type, NameKey(place.prefix + leaf.path, leaf.type), leaf.fixed};
  target.type = leaf.type;
  target.fixed = leaf.fixed;
  if (place.subscripted) {
    target.slot = ArraySlot(name);
    target.indexes = CloneAll(place.indexes);
  } else {
    target.slot = ScalarSlot(name);
  }
  return target;
}

ExprPtr Reader::PlaceExpr(PlaceRef place) {
  if (!place.record.empty()) Fail("Type mismatch", place.line);
  auto e = std::make_unique<Expr>();
  e->type = place.name.type;
  e->fixed = place.name.fixed;
  if (place.subscripted) {
    e->kind = Expr::Kind::kElement;
    e->slot = ArraySlot(place.name);
    e->args = std::move(place.indexes);
  } else {
    e->kind = Expr::Kind::kVariable;
    e->slot = ScalarSlot(place.name);
  }
  return e;
}

Target Reader::PlaceTarget(PlaceRef place) {
  if (!place.record.empty()) Fail("Type mismatch", place.line);
  if (IsConstant(place.name.key)) Fail("Duplicate definition", place.line);
  Target target;
  target.type = place.name.type;
  target.fixed = place.name.fixed;
  if (place.subscripted) {
    target.slot = ArraySlot(place.name);
    target.indexes = std::move(place.indexes);
  } else {
    target.slot = ScalarSlot(place.name);
  }
  return target;
}

// a = b for two records of one type: each field assigned.
void Reader::ReadRecordAssignment(PlaceRef target, int line) {
  Expect("=");
  FailOnErrorToken();
  if (Peek().kind != TokenKind::kWord) Fail("Type mismatch");
  const PlaceRef source = ReadPlace();
  if (source.record != target.record) Fail("Type mismatch");
  std::vector<Leaf> leaves;
  RecordLeaves(target.record, "", leaves);
  for (const Leaf& leaf : leaves) Emit(AssignStmt{LeafTarget(target, leaf), LeafExpr(source, leaf)}, line);
}

}  // namespace vantori::basic
