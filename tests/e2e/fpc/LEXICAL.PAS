program Lexical;
(* lexical forms: both comment styles, identifiers in any letter case
   and with underscores, quotes inside strings, character codes written
   as #n and joined to strings, hexadecimal numbers and real numbers
   with exponents, and keywords in mixed case. *)
CONST
  Hex_Value = $1F;
  Big_Hex = $7FFFFFFF;
  Quote = '''''';
var
  My_Variable, my_variable_2: Integer;
  S: String;
  X: Real;
BEGIN
  my_VARIABLE := Hex_Value;   { trailing brace comment }
  My_Variable_2 := MY_variable * 2; (* trailing paren comment *)
  WriteLn(my_variable, ' ', MY_VARIABLE_2, ' ', Big_Hex, ' ', $ff + $A);
  s := 'It''s a ' + Quote + 'quoted' + Quote + ' word';
  writeln(s, ' ', Length(s));
  s := #72#105'!'#33;
  writeln(s, ' ', Length(s), ' ', Length(Quote));
  x := 1.5e2; write(x:0:1, ' ');
  x := 25E-1; write(x:0:2, ' ');
  x := 0.5E1; writeln(x:0:1);
  If My_Variable > 0 Then WriteLn('mixed case keywords') Else WriteLn('no');
  writeln('{ not a comment }', ' (* nor this *)');
end.
