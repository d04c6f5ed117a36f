program ValReal;
{ Val of reals: plain, signed, exponent and fraction-only forms, and the
  error position (and the zero result) for malformed texts. }
var x: Real; code: Integer;
procedure T(const s: string);
begin
  x := -1;
  Val(s, x, code);
  writeln('[', s, '] ', code, ' ', x:0:4);
end;
begin
  T('2.5'); T('2.5x'); T(' 3'); T('3 '); T(''); T('-'); T('1e3'); T('1.e2'); T('.25'); T('-0.5e-1'); T('+1'); T('1,5'); T('1e');
end.
