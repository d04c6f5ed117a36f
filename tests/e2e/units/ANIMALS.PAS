unit Animals;
{ An object type and a child of it, for children in other modules. }
interface
type
  PAnimal = ^TAnimal;
  TAnimal = object
    name: string[10];
    legs: Integer;
    constructor Init(const n: string; l: Integer);
    function Sound: string; virtual;
    procedure Speak;
  end;
  PDog = ^TDog;
  TDog = object(TAnimal)
    constructor Init(const n: string);
    function Sound: string; virtual;
  end;
implementation
constructor TAnimal.Init(const n: string; l: Integer);
begin
  name := n;
  legs := l;
end;
function TAnimal.Sound: string;
begin
  Sound := '...';
end;
procedure TAnimal.Speak;
begin
  writeln(name, ' (', legs, ' legs) says ', Sound);
end;
constructor TDog.Init(const n: string);
begin
  inherited Init(n, 4);
end;
function TDog.Sound: string;
begin
  Sound := 'woof';
end;
end.
