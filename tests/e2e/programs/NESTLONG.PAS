{ Routines nested deeply enough that their qualified assembler names agree
  in the first 64 characters still get labels of their own. }
program NestLong;

procedure OuterRoutineWithALongName;
  procedure MiddleRoutineWithAnotherLongName;
    procedure InnerRoutineNumberOne;
    begin
      writeln('one')
    end;
    procedure InnerRoutineNumberTwo;
    begin
      writeln('two')
    end;
    function InnerFunctionNumberThree(x: LongInt): LongInt;
    begin
      InnerFunctionNumberThree := x * 3
    end;
  begin
    InnerRoutineNumberTwo;
    InnerRoutineNumberOne;
    writeln(InnerFunctionNumberThree(14))
  end;
begin
  MiddleRoutineWithAnotherLongName
end;

begin
  OuterRoutineWithALongName
end.
