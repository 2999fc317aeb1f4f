// The procedures' own lines: their parameters, DECLARE, SUB and FUNCTION
// with the scope each reads its body in, and DEF FN, which reads its body in
// the module's.
#include "basic/reader/names.h"
#include "basic/reader/reader_state.h"

namespace vantori::basic {

// (a, b$, c() , d AS INTEGER): when a procedure is defined, each parameter
// gets its slot in the procedure's scope.
std::vector<Parameter> Reader::ReadParameters(bool declaring) {
  std::vector<Parameter> params;
  if (!AtSymbol("(")) return params;
  Next();
  if (AtSymbol(")")) {
    Next();
    return params;
  }
  for (;;) {
    const Token& written = ExpectName();
    Parameter param;
    param.name = written.text;
    if (AtSymbol("(")) {
      // a() or, in QuickBASIC's own form, a(n) with its number of
      // dimensions, which the array passed brings with it anyway.
      Next();
      if (Peek().kind == TokenKind::kNumber) Next();
      Expect(")");
      param.array = true;
    }
    Type type = Type::kSingle;
    int fixed = 0;
    const bool typed = AtWord("AS");
    std::string record;
    if (declaring && typed && AtWord("ANY", 1)) {
      // DECLARE's AS ANY: any type may be passed; the definition decides.
      Next();
      Next();
      declared_any_ = true;
      param.type = HasSuffix(written.text) ? TypeOfSuffix(written.text.back()) : DefaultType(BaseKey(written.text));
      params.push_back(std::move(param));
      if (AtSymbol(")")) {
        Next();
        return params;
      }
      Expect(",");
      continue;
    }
    if (typed) {
      ReadAsType(type, fixed, &record);
      if (fixed != 0) Fail("Expected: , or )");
    }
    if (!record.empty()) {
      // A record parameter is each of its fields, passed by reference.
      if (HasSuffix(written.text)) Fail("Duplicate definition");
      if (!declaring) Declare(written.text, type, 0, record);
      std::vector<Leaf> leaves;
      RecordLeaves(record, "", leaves);
      for (const Leaf& leaf : leaves) {
        Parameter field;
        field.name = written.text + leaf.path;
        field.type = leaf.type;
        field.array = param.array;
        if (!declaring) {
          const Name name{leaf.type, NameKey(BaseKey(written.text) + leaf.path, leaf.type), leaf.fixed};
          field.slot = param.array ? ArraySlot(name) : ScalarSlot(name);
        }
        params.push_back(std::move(field));
      }
      if (AtSymbol(")")) {
        Next();
        return params;
      }
      Expect(",");
      continue;
    }
    if (typed) {
      if (HasSuffix(written.text) && TypeOfSuffix(written.text.back()) != type) Fail("Duplicate definition");
    }
    for (const Parameter& p : params) {
      if (BaseKey(p.name) == BaseKey(param.name) && (p.type == (typed ? type : NameOf(written.text).type))) {
        Fail("Duplicate definition");
      }
    }
    if (declaring) {
      param.type = typed ? type : (HasSuffix(written.text) ? TypeOfSuffix(written.text.back())
                                                           : DefaultType(BaseKey(written.text)));
    } else {
      if (typed) Declare(written.text, type, 0);
      const Name name = NameOf(written.text);
      param.type = name.type;
      if (!fn_params_.empty() || (sub_ != nullptr && sub_->kind == SubProgram::Kind::kDefFn)) {
        // A DEF FN's parameters are hidden slots of the module, saved
        // around each call.
        param.slot = HiddenSlot("fn:" + sub_->name + ":" + name.key);
        fn_params_[name.key] = param.slot;
      } else {
        param.slot = param.array ? ArraySlot(name) : ScalarSlot(name);
      }
    }
    params.push_back(std::move(param));
    if (AtSymbol(")")) {
      Next();
      return params;
    }
    Expect(",");
  }
}

void Reader::ReadDeclare() {
  Next();
  const bool function = AtWord("FUNCTION");
  if (!function) ExpectWord("SUB");
  if (function) Next();
  const Token& name = ExpectName();
  declared_any_ = false;
  auto params = ReadParameters(true);
  const std::string key = Upper(BaseKey(name.text));
  if (declared_params_.count(key) != 0) Fail("Duplicate definition");
  // A DECLARE with AS ANY is not held against the definition.
  if (!declared_any_) declared_params_[key] = std::move(params);
}

// The procedure a definition defines, as found before reading. A
// definition where no statement may start (a DEF FN after THEN) was not
// found.
int Reader::DefinitionIndex(const std::string& written) const {
  const auto found = procedure_index_.find(Upper(BaseKey(written)));
  if (found == procedure_index_.end()) Fail("DEF FN not allowed in control statements");
  return found->second;
}

void Reader::BeginScope(SubProgram& sub, NameIndex& names) {
  sub_ = &sub;
  code_id_ = procedure_index_.at(Upper(BaseKey(sub.name))) + 1;
  code_ = &sub.code;
  names_ = &names;
  program_.module_levels = std::max(program_.module_levels, deepest_);
  deepest_ = 0;
}

void Reader::UseModuleScope() {
  code_id_ = 0;
  code_ = &program_.module;
  scope_ = &program_.module_scope;
  names_ = &module_names_;
  declared_ = &module_declared_;
  constants_ = &module_constants_;
}

void Reader::EndScope() {
  sub_->levels = deepest_;
  deepest_ = 0;
  sub_ = nullptr;
  UseModuleScope();
  fn_params_.clear();
}

// SUB name [(parameters)] [STATIC] ... END SUB, and FUNCTION likewise.
void Reader::ReadProcedure(SubProgram::Kind kind) {
  const char* word = kind == SubProgram::Kind::kSub ? "SUB" : "FUNCTION";
  const int line = Next().line;
  if (sub_ != nullptr) Fail(std::string(word) + " inside a SUB or a block");
  const Token& written = ExpectName();
  const int index = DefinitionIndex(written.text);
  SubProgram& sub = program_.subs[static_cast<std::size_t>(index)];
  if (defined_[static_cast<std::size_t>(index)] || sub.kind != kind) Fail("Duplicate definition");
  defined_[static_cast<std::size_t>(index)] = true;
  sub.name = written.text;
  sub.line = line;
  NameIndex names;
  std::unordered_map<std::string, Declared> declared;
  std::set<std::string> constants;
  BeginScope(sub, names);
  scope_ = &sub.scope;
  declared_ = &declared;
  constants_ = &constants;
  if (kind == SubProgram::Kind::kFunction) sub.result_slot = HiddenSlot("result");
  sub.params = ReadParameters(false);
  if (AtWord("STATIC")) {
    Next();
    sub.all_static = true;
  }
  ExpectEndOfStatement();
  ReadBlock([] { return false; });
  if (!(AtWord("END") && AtWord(word, 1))) Fail(std::string(word) + " without END " + word, line);
  sub.end_line = Next().line;
  Next();
  EndScope();
}

// DEF FNname[(parameters)] = expression, or the lines up to END DEF. It
// runs in the module's scope: only its parameters are its own.
void Reader::ReadDefFn() {
  const int line = Next().line;
  if (sub_ != nullptr) Fail("Illegal in procedure");
  const Token& written = Next();
  const int index = DefinitionIndex(written.text);
  SubProgram& sub = program_.subs[static_cast<std::size_t>(index)];
  if (defined_[static_cast<std::size_t>(index)]) Fail("Duplicate definition");
  defined_[static_cast<std::size_t>(index)] = true;
  sub.name = written.text;
  sub.line = line;
  sub.result = NameOf(written.text).type;
  BeginScope(sub, module_names_);
  scope_ = &program_.module_scope;
  sub.result_slot = HiddenSlot("fnresult:" + sub.name);
  sub.params = ReadParameters(false);
  if (AtSymbol("=")) {
    Next();
    ExprPtr value = ReadExpression();
    if (IsNumeric(value->type) != IsNumeric(sub.result)) Fail("Type mismatch");
    Target target;
    target.type = sub.result;
    target.slot = sub.result_slot;
    Emit(AssignStmt{std::move(target), std::move(value)}, line);
    sub.end_line = line;
  } else {
    ExpectEndOfStatement();
    ReadBlock([] { return false; });
    if (!(AtWord("END") && AtWord("DEF", 1))) Fail("DEF without END DEF", line);
    sub.end_line = Next().line;
    Next();
  }
  const int levels = deepest_;
  EndScope();
  sub.levels = levels;
}

}  // namespace vantori::basic
